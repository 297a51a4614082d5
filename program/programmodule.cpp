// ONDULOR.DLL: the program proper (programmodule.h).

#include "program/programmodule.h"

#include "app/chartsettings.h"
#include "platform/displaycheck.h"
#include "platform/displayplatform.h"
#include "platform/messagebox.h"
#include "program/chartactions.h"
#include "program/chartapplication.h"
#include "program/handover.h"

#include <QApplication>

#include <cstdio>

#define PROGRAM_MODULE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The rare copy that cannot hand over starts the toolkit only for its box; the
// same words go to the standard error stream for a copy started from a terminal.
int TellCannotHandOver(HandOverOutcome outcome, int& argc, char** argv)
{
    const char* text = outcome == HandOverOutcome::NotResponding ? NotRespondingText : UnreachableText;
    std::fprintf(stderr, "Ondulor: %s\n", text);
    UseDisplayPlatform("Ondulor");
    const QApplication toolkit(argc, argv);
    QApplication::setApplicationName("Ondulor");
    MessageBeep(MB_ICONEXCLAMATION);
    MessageBox(nullptr, text, "Ondulor", MB_OK | MB_ICONEXCLAMATION);
    return 1;
}

} // namespace

PROGRAM_MODULE_EXPORT int RunOndulor(int& argc, char** argv, HandOver& handOver, HeldDisplayConnection& display)
{
    // A copy that asked a running one and was raised has ended before this.
    if (handOver.Outcome)
        return TellCannotHandOver(*handOver.Outcome, argc, argv);
    // The program's one record of shared state and what the main window's buttons
    // run, made first so that they outlive the application object and the main
    // window it owns.
    ChartSettings settings;
    ChartActions actions(settings);
    ChartApplication application(argc, argv, settings, actions, std::move(handOver.Instance));
    display.Close();
    return application.Run();
}
