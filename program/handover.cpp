#include "program/handover.h"

#include "platform/displayplatform.h"
#include "platform/messagebox.h"
#include "platform/privateprofile.h"
#include "platform/singleinstance.h"

#include <QApplication>

#include <cstdio>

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

HandOver HandOverToRunningCopy(int& argc, char** argv)
{
    // Before the settings are read, so that of two copies started at once only
    // one reads them. A copy that cannot tell whether another runs goes on: its
    // saves merge with what another copy saved.
    HandOver handOver;
    handOver.Instance = std::make_unique<SingleInstance>(GetWindowsDirectory());
    if (handOver.Instance->Standing() != InstanceStanding::Another)
        return handOver;
    const HandOverOutcome outcome = handOver.Instance->BringRunningCopyForward();
    handOver.ExitStatus = outcome == HandOverOutcome::Raised ? 0 : TellCannotHandOver(outcome, argc, argv);
    return handOver;
}
