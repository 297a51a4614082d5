#include "app/chartsettings.h"
#include "program/chartactions.h"
#include "program/chartapplication.h"

int main(int argc, char** argv)
{
    // The program's one record of shared state and what the main window's buttons
    // run, made first so that they outlive the application object and the main
    // window it owns.
    ChartSettings settings;
    ChartActions actions(settings);
    ChartApplication application(argc, argv, settings, actions);
    return application.Run();
}
