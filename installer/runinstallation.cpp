#include "installer/runinstallation.h"

#include "installer/installlog.h"
#include "installer/installmessages.h"
#include "platform/dos/winexec.h"
#include "platform/messagebox.h"

bool RunInstallation(InstallState& state, QWidget* mainWindow, const InstallSteps& steps)
{
    OpenInstallLog(state);
    const bool succeeded = steps.CheckInfFile() && steps.CheckSourceFiles() && steps.CheckTargetDir() &&
                           steps.CopyFiles() && steps.SetUpPMGroup();
    EndInstallLog(state, succeeded);

    // The closing messages have the default beep, whatever their icon.
    MessageBeep(0);
    if (succeeded) {
        state.MessageText = SuccessText(state.Product, state.PMGroupCreated, state.TargetDir, state.Program);
        if (MessageBox(mainWindow, state.MessageText, InstallCaption, MB_ICONINFORMATION | MB_YESNO) == IDYES)
            WinExec(state.TargetDir + state.Program, SW_SHOWNORMAL);
    } else {
        state.MessageText = NotCompletedText(state.Product);
        MessageBox(mainWindow, state.MessageText, InstallCaption, MB_ICONINFORMATION | MB_OK);
    }
    return succeeded;
}
