#include "program/chartactions.h"
#include "program/chartapplication.h"
#include "program/handover.h"
#include "platform/singleinstance.h"

int main(int argc, char** argv)
{
    HandOver handOver = HandOverToRunningCopy(argc, argv);
    if (handOver.ExitStatus)
        return *handOver.ExitStatus;
    // What the main window's buttons run, made first so that it outlives the
    // application object and the main window it owns.
    ChartActions actions;
    ChartApplication application(argc, argv, actions, std::move(handOver.Instance));
    return application.Run();
}
