/*
 * Drives the installation through the handed-in steps, which share their results through
 * InstallState, and turns the outcome into the log's ending and a closing message.
 */
#include "installer/runinstallation.h"

#include "installer/installlog.h"
#include "installer/installmessages.h"
#include "platform/dos/winexec.h"
#include "platform/messagebox.h"

std::string RunNowCommandLine(std::string_view targetDir, std::string_view program)
{
    // Nothing is put between the two parts, so targetDir must bring its own trailing separator.
    const std::string path = std::string(targetDir) + std::string(program);
    // A blank would end the program's path and start its arguments.
    return path.find(' ') == std::string::npos ? path : "\"" + path + "\"";
}

bool RunInstallation(InstallState& state, QWidget* mainWindow, const InstallSteps& steps)
{
    OpenInstallLog(state);
    // The && chain stops at the first false, so a later step can rely on the earlier ones having
    // succeeded.
    const bool succeeded = steps.CheckInfFile() && steps.CheckSourceFiles() && steps.CheckTargetDir() &&
                           steps.CopyFiles() && steps.SetUpPMGroup();
    EndInstallLog(state, succeeded);

    // The closing messages have the default beep, whatever their icon.
    MessageBeep(0);
    if (succeeded) {
        // PMGroupCreated can be false here, since declining the group still counts as success.
        state.MessageText = SuccessText(state.Product, state.PMGroupCreated, state.TargetDir, state.Program);
        if (MessageBox(mainWindow, state.MessageText, InstallCaption, MB_ICONINFORMATION | MB_YESNO) == IDYES)
            WinExec(RunNowCommandLine(state.TargetDir, state.Program), SW_SHOWNORMAL);
    } else {
        state.MessageText = NotCompletedText(state.Product);
        MessageBox(mainWindow, state.MessageText, InstallCaption, MB_ICONINFORMATION | MB_OK);
    }
    return succeeded;
}
