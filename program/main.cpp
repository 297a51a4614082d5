#include "platform/commandline.h"
#include "platform/displaycheck.h"
#include "program/handover.h"
#include "program/programmodule.h"
#include "program/usage.h"

// The program file: what needs no library of windows, so that --help, a missing
// display and a second copy cost only this; the rest is the program module.
int main(int argc, char** argv)
{
    // --help, --version and a wrong option need no display, and a missing display
    // is one line rather than the toolkit's abort.
    if (const auto status = AnswerCommandLine(argc, argv, OndulorUsage()))
        return *status;
    HeldDisplayConnection display;
    if (const auto status = RequireDisplay("ondulor", argc, argv, display))
        return *status;

    HandOver handOver = HandOverToRunningCopy();
    if (handOver.Outcome == HandOverOutcome::Raised)
        return 0;
    return RunProgramModule(argc, argv, handOver, display);
}
