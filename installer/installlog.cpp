/*
 * Starts and ends the log kept in the install state. OpenInstallLog has to run before any step
 * that logs, and EndInstallLog after the last one, since it closes the file.
 */
#include "installer/installlog.h"

#include "platform/dos/dosdatetime.h"
#include "platform/dos/dosdrives.h"
#include "platform/dos/fatalioerror.h"

std::string StartedLine()
{
    const DosDateTime now = GetDosDateTime();
    return "Started installation on " + std::to_string(now.Year) + "/" + std::to_string(now.Month) + "/" +
           std::to_string(now.Day) + " at " + std::to_string(now.Hour) + ":" + std::to_string(now.Minute) + ":" +
           std::to_string(now.Second);
}

void OpenInstallLog(InstallState& state)
{
    std::filesystem::path path;
    // The log replaces whatever bears its name and never follows it (see LogFile).
    if (const int error = TheDosDrives().ResolveEntry(InstallLogPath, path); error != 0)
        FatalIoError(error);
    state.InstallLog.Open(path);
    state.InstallLog.AppendLine(StartedLine());
}

void EndInstallLog(InstallState& state, bool succeeded)
{
    // The last line needs the log still open, and Delete comes after Close; a failed run skips
    // only the deletion.
    state.InstallLog.AppendLine("End of installation");
    state.InstallLog.Close();
    if (succeeded)
        state.InstallLog.Delete();
}
