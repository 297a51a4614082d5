#include "app/chartsettings.h"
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
    // The program's one record of shared state and what the main window's buttons
    // run, made first so that they outlive the application object and the main
    // window it owns.
    ChartSettings settings;
    ChartActions actions(settings);
    ChartApplication application(argc, argv, settings, actions, std::move(handOver.Instance));
    return application.Run();
}
