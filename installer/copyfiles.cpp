#include "installer/copyfiles.h"

#include "installer/installmessages.h"
#include "platform/dos/dosdrives.h"
#include "platform/dos/fatalioerror.h"
#include "platform/dos/systemdirectory.h"
#include "platform/messagebox.h"

#include <cstring>

namespace {

// The DOS path of the temporary copy named in TmpName: as written when it is a full
// path, else inside the target directory, where the library leaves its copies.
std::string TemporaryCopyPath(const CopyRun& run, const InstallState& state)
{
    const std::string name(run.TmpName.data(), ::strnlen(run.TmpName.data(), run.TmpName.size()));
    const bool full = name.size() >= 3 && name[1] == ':' && (name[2] == '\\' || name[2] == '/');
    return full ? name : state.TargetDir + name;
}

} // namespace

bool LoadVersionLibrary(CopyRun& run, InstallState& state)
{
    const std::string verPath = GetSystemDirectory() + "\\" + VerLibraryName;
    if (!TheDosDrives().CanOpenForReading(verPath)) {
        state.InstallLog.AppendLine("  " + verPath + " not found");
        return false;
    }
    run.Library = LoadedLibrary::Load(VerLibraryName);
    if (!run.Library) {
        state.InstallLog.AppendLine("  LoadLibrary failed for " + verPath);
        return false;
    }
    run.Entry = reinterpret_cast<VerInstallFileProc>(run.Library->ProcAddress(VerInstallFileEntry));
    if (run.Entry == nullptr) {
        state.InstallLog.AppendLine("  nil pointer returned for VerInstallFile in " + verPath);
        return false;
    }
    return true;
}

std::uint32_t InstallFile(CopyRun& run, InstallState& state, int j)
{
    const std::string& source = state.SourceFiles[static_cast<std::size_t>(j)];
    const std::string& target = state.TargetFiles[static_cast<std::size_t>(j)];
    // The source directory has no final backslash, the target directory has one; the
    // target directory is also where an older version would lie.
    run.Result = run.Entry(VerForceInstall, source.c_str(), target.c_str(), state.SourceDir.c_str(),
                           state.TargetDir.c_str(), state.TargetDir.c_str(), run.TmpName.data(), &run.TmpNameSize);
    state.InstallLog.AppendLine("  VerInstallFile(" + target + "): " + std::to_string(run.Result));
    if ((run.Result & VerTemporaryFileLeft) != 0) {
        // The buffer is handed over with its size, but a library that forgets the
        // terminating zero must not make us read past it.
        run.TmpName.back() = '\0';
        if (const int error = TheDosDrives().DeleteFile(TemporaryCopyPath(run, state)); error != 0)
            FatalIoError(error);
    }
    return run.Result;
}

std::string FileFailureText(std::uint32_t result, std::string_view targetName)
{
    return (result & VerOutOfSpace) != 0 ? std::string(NoFreeSpaceText) : CannotInstallFileText(targetName);
}

bool FinishCopy(CopyRun& run, InstallState& state, bool ok)
{
    if (run.Status != nullptr)
        run.Status->Close();
    run.StatusOpen = false;
    run.Entry = nullptr;
    run.Library.reset();
    // Whether the target directory can be made current does not matter any more.
    TheDosDrives().ChangeDirectory(state.TargetDir);
    return ok;
}

bool VerDllFailure(CopyRun& run, InstallState& state, QWidget* mainWindow)
{
    ShowInstallMessage(mainWindow, VerDllProblemText, InstallErrorCaption, MB_ICONSTOP | MB_OK);
    return FinishCopy(run, state, false);
}

bool CopyFiles(InstallState& state, QWidget* mainWindow, CopyStatusView& status)
{
    state.InstallLog.AppendLine("CopyFiles");
    CopyRun run;
    run.Status = &status;
    if (!LoadVersionLibrary(run, state))
        return VerDllFailure(run, state, mainWindow);

    status.Open();
    run.StatusOpen = true;
    run.TmpName.fill('\0');
    run.TmpNameSize = static_cast<std::uint16_t>(run.TmpName.size());

    for (int j = 1; j <= state.FileCount; ++j) {
        const std::string& target = state.TargetFiles[static_cast<std::size_t>(j)];
        status.StartFile(target, j, state.FileCount);
        const std::uint32_t result = InstallFile(run, state, j);
        if (status.PumpStatusMessages()) {
            if (ShowInstallMessage(mainWindow, QuitQuestionText, InstallCaption, MB_ICONQUESTION | MB_YESNO) ==
                IDYES) {
                state.InstallLog.AppendLine("  user asked to quit");
                return FinishCopy(run, state, false);
            }
            status.Resume();
        }
        if (result != 0) {
            state.MessageText = FileFailureText(result, target);
            ShowInstallMessage(mainWindow, state.MessageText, InstallErrorCaption, MB_ICONSTOP | MB_OK);
            return FinishCopy(run, state, false);
        }
    }
    return FinishCopy(run, state, true);
}
