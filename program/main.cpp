#include "program/chartactions.h"
#include "program/chartapplication.h"

int main(int argc, char** argv)
{
    // What the main window's buttons run, made first so that it outlives the
    // application object and the main window it owns.
    ChartActions actions;
    ChartApplication application(argc, argv, actions);
    return application.Run();
}
