// The installer's entry: the application "Install" runs its main window until it
// closes. The desktop's Program Manager stand-in runs inside the installer, where
// the system profile lets it, so that the group step finds a server to talk to.
#include "installer/installapplication.h"
#include "installer/installmessages.h"
#include "installer/installusage.h"
#include "platform/commandline.h"
#include "platform/dde/programmanager.h"
#include "platform/dialog/dialogbuilder.h"
#include "platform/displaycheck.h"
#include "resources/resourceimages.h"

#include <QIcon>

int main(int argc, char** argv)
{
    // Before the toolkit starts: --help, --version and a wrong option need no
    // display, and a missing display is one line rather than the toolkit's abort.
    if (const auto status = AnswerCommandLine(argc, argv, InstallUsage()))
        return *status;
    HeldDisplayConnection display;
    if (const auto status = RequireDisplay("install", argc, argv, display))
        return *status;

    InstallApplication application(argc, argv);
    display.Close();
    // The installer is started from a desktop, where nobody reads standard error.
    ShowFatalIoErrorsInBoxes();
    SetDialogIconSource([](std::string_view name) { return ResourceIcon(name); });
    const auto programManager = StartProgramManager();
    if (programManager)
        programManager->SetItemIcon(ResourceIcon("ICON1").pixmap(48, 48).toImage());
    return application.Run();
}
