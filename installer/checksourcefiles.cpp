/*
 * Walks the list that CheckInfFile filled and stops at the first source file that cannot be
 * opened, so that the copy does not start while one is known to be missing.
 */
#include "installer/checksourcefiles.h"

#include "installer/installmessages.h"
#include "platform/dos/dosdrives.h"
#include "platform/messagebox.h"

bool CheckSourceFiles(InstallState& state, QWidget* owner)
{
    state.InstallLog.AppendLine("CheckSourceFiles");
    // Entries are numbered from 1; a FileCount of 0 skips the loop and gives true.
    for (int j = 1; j <= state.FileCount; ++j) {
        const std::string& name = state.SourceFiles[static_cast<std::size_t>(j)];
        const std::string path = state.SourceDir + "\\" + name;
        if (!TheDosDrives().CanOpenForReading(path)) {
            state.InstallLog.AppendLine("  Failed to find " + path);
            state.MessageText = MissingSourceFileText(name);
            ShowInstallMessage(owner, state.MessageText, InstallErrorCaption, MB_ICONSTOP | MB_OK);
            return false;
        }
        state.InstallLog.AppendLine("  Found " + path);
    }
    return true;
}
