/*
 * Runs the application object; its result becomes the exit code.
 */
#include "app/chartapplication.h"

int main(int argc, char** argv)
{
    ChartApplication application(argc, argv);
    return application.Run();
}
