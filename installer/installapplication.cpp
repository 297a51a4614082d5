/*
 * Names the application and, in its CreateMainWindow override, supplies a main window that works
 * on the shared install state.
 */
#include "installer/installapplication.h"

#include "installer/installerwindow.h"
#include "installer/installstate.h"

#include <memory>

InstallApplication::InstallApplication(int& argc, char** argv)
    : Application("Install", argc, argv)
{
}

void InstallApplication::CreateMainWindow()
{
    SetMainWindow(std::make_unique<InstallerWindow>(TheInstallState()));
}
