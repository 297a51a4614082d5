#include "app/chartsettings.h"
#include "program/chartactions.h"
#include "program/chartapplication.h"
#include "program/handover.h"
#include "platform/singleinstance.h"

int main(int argc, char** argv)
{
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
