/*
 * Fills the interpretation entries of the shared main window hooks, gathering the person, birth
 * date and help callback afresh on each call.
 */
#include "interpretation/interpretationhooks.h"

#include "chart/mainwindow.h"
#include "chart/mainwindowhooks.h"
#include "interpretation/interpretationwindow.h"
#include "platform/help/winhelp.h"

void InstallInterpretationHooks()
{
    MainWindowHooks& hooks = TheMainWindowHooks();
    hooks.ShowInterpretation = [](MainWindow& window, DayNumber day) {
        InterpretationContext context;
        context.Owner = &window;
        context.PersonName = window.PersonName();
        context.BirthDate = window.Position().BirthDate;
        // Holds a reference to the main window, which owns the interpretation window and so
        // outlives it.
        context.ShowHelp = [&window](std::int32_t helpContext) {
            window.ShowHelp(HELP_CONTEXT, static_cast<std::uint32_t>(helpContext));
        };
        ShowInterpretation(context, day);
    };
    hooks.CloseInterpretation = [](MainWindow&) { CloseInterpretation(); };
}
