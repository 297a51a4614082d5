#include "platform/commandline.h"
#include "platform/displaycheck.h"
#include "platform/singleinstance.h"
#include "program/chartactions.h"
#include "program/chartapplication.h"
#include "program/handover.h"
#include "program/usage.h"

int main(int argc, char** argv)
{
    // Before the toolkit starts: --help, --version and a wrong option need no
    // display, and a missing display is one line rather than the toolkit's abort.
    if (const auto status = AnswerCommandLine(argc, argv, OndulorUsage()))
        return *status;
    if (const auto status = RequireDisplay("ondulor", argc, argv))
        return *status;

    HandOver handOver = HandOverToRunningCopy(argc, argv);
    if (handOver.ExitStatus)
        return *handOver.ExitStatus;
    // What the main window's buttons run, made first so that it outlives the
    // application object and the main window it owns.
    ChartActions actions;
    ChartApplication application(argc, argv, actions, std::move(handOver.Instance));
    return application.Run();
}
