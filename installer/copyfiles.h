#pragma once

// CopyFiles, the step that installs the files into the target directory one by
// one through VerInstallFile of the version library VER.DLL, with its pieces: the
// per-file work, the handling of each result, the library failures and the common
// end. The status dialog and the main window are reached through CopyStatusView,
// and the message boxes are owned by the main window handed in.
//
// A file installed before a failure or a cancel stays in place.

#include "installer/copystatusview.h"
#include "installer/installstate.h"
#include "platform/dos/loadedlibrary.h"
#include "platform/dos/verinstallfile.h"

#include <array>
#include <cstdint>
#include <optional>

class QWidget;

// The state of one run of CopyFiles.
struct CopyRun {
    CopyStatusView* Status = nullptr;
    std::optional<LoadedLibrary> Library;
    VerInstallFileProc Entry = nullptr;
    bool StatusOpen = false;
    // Receives the name of a temporary copy that VerInstallFile left behind.
    std::array<char, 257> TmpName{};
    std::uint16_t TmpNameSize = 257;
    std::uint32_t Result = 0;
};

// Loads VER.DLL and finds its entry, logging the case that fails; true when ready.
bool LoadVersionLibrary(CopyRun& run, InstallState& state);

// Installs file j: calls VerInstallFile, logs its result and deletes a temporary
// copy it reports; gives the result. A temporary copy that cannot be deleted ends
// the program with the fatal input/output error.
std::uint32_t InstallFile(CopyRun& run, InstallState& state, int j);

// The message for a failed file: the free-space one when VerOutOfSpace is set,
// else the one that names the file.
std::string FileFailureText(std::uint32_t result, std::string_view targetName);

// The common end of CopyFiles: the status dialog goes, the main window is enabled,
// the library is freed and TargetDir is made current; gives ok.
bool FinishCopy(CopyRun& run, InstallState& state, bool ok);

// Reports that VER.DLL is missing or unusable and ends the copy with false.
bool VerDllFailure(CopyRun& run, InstallState& state, QWidget* mainWindow);

// The whole step; true when every file was installed.
bool CopyFiles(InstallState& state, QWidget* mainWindow, CopyStatusView& status);
