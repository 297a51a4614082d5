#pragma once

// RunInstallation, the whole run after the welcome: the log is opened, the five
// steps run in order until one gives false, the log is ended (and deleted after a
// success), and the closing message tells the user how it went, offering to start
// the installed program after a success.
//
// The steps are handed in, so that the windows that some of them need stay with
// the windows and the order and the closing logic can be tested alone.

#include "installer/installstate.h"

#include <functional>
#include <string>
#include <string_view>

class QWidget;

struct InstallSteps {
    std::function<bool()> CheckInfFile;
    std::function<bool()> CheckSourceFiles;
    std::function<bool()> CheckTargetDir;
    std::function<bool()> CopyFiles;
    std::function<bool()> SetUpPMGroup;
};

// The command line that starts the installed program: TargetDir followed by
// Program, in double quotes when a blank in the directory would split it.
std::string RunNowCommandLine(std::string_view targetDir, std::string_view program);

// Runs the steps with the main window as owner of the closing message; gives true
// when the installation succeeded. Yes in the closing message of a success starts
// TargetDir followed by Program with WinExec.
bool RunInstallation(InstallState& state, QWidget* mainWindow, const InstallSteps& steps);
