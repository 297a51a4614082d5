#pragma once
// The application object of the installer, named "Install": its main window is
// the InstallerWindow working on the one InstallState of the run.
#include "platform/application.h"

class InstallApplication final : public Application {
public:
    InstallApplication(int& argc, char** argv);

protected:
    void CreateMainWindow() override;
};
