/*
 * Runs the modal dialogs, the print job and the interpretation window on the one ChartSettings.
 * Each dialog is a local object, gone when its call returns, while the interpretation window is
 * reached through the member Display, so it can stay open between calls. Printing takes two calls:
 * RunPrintDialog just hands back the dialog's result, and PrintSelectedPerson runs the job.
 */
#include "program/chartactions.h"

#include "chart/mainwindow.h"
#include "dialogs/aboutdialog.h"
#include "dialogs/peopledialog.h"
#include "dialogs/viewdialog.h"
#include "interpretation/interpretationwindow.h"
#include "platform/help/winhelp.h"
#include "printing/printdialog.h"
#include "printing/printjob.h"

ChartActions::ChartActions(ChartSettings& settings)
    : Settings(settings)
    , Display(settings)
{
}

void ChartActions::RunPeopleDialog(MainWindow& mainWindow)
{
    PeopleDialog dialog(mainWindow, Settings);
    dialog.Execute();
}

void ChartActions::RunViewDialog(MainWindow& mainWindow)
{
    ViewDialog dialog(mainWindow, Settings);
    dialog.Execute();
}

void ChartActions::RunAboutDialog(MainWindow& mainWindow)
{
    AboutDialog dialog(&mainWindow);
    dialog.Execute();
}

int ChartActions::RunPrintDialog(MainWindow& mainWindow)
{
    PrintDialog dialog(&mainWindow, Settings);
    return dialog.Execute();
}

void ChartActions::PrintSelectedPerson(MainWindow& mainWindow)
{
    // The end of the job is not seen; a screen reader is told it.
    if (const int pages = RunPrintJob(&mainWindow, Settings, mainWindow.PersonName(), mainWindow.Position()); pages > 0)
        mainWindow.Announce(QString::fromStdString(PrintedPagesWords(pages)));
}

bool ChartActions::InterpretationOpen() const
{
    return Display.Window() != nullptr;
}

// Name, birth date and day are gathered at each call, so a new selection needs another call.
void ChartActions::ShowInterpretation(MainWindow& mainWindow, DayNumber day)
{
    InterpretationContext context;
    context.Owner = &mainWindow;
    context.PersonName = mainWindow.PersonName();
    context.BirthDate = mainWindow.Position().BirthDate;
    // Captures the main window by reference, so this callback must not run after that window is
    // destroyed.
    context.ShowHelp = [&mainWindow](std::int32_t helpContext) {
        mainWindow.ShowHelp(HELP_CONTEXT, static_cast<std::uint32_t>(helpContext));
    };
    Display.Show(context, day);
}

void ChartActions::CloseInterpretation()
{
    Display.Close();
}
