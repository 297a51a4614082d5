// The exported entry of the version library VER.DLL. The library reads the drives
// from the system profile on each call, as every program of the platform sees them,
// so that it agrees with its caller on what a DOS path means.

#include "platform/dos/dosdrives.h"
#include "platform/dos/verdll/versioninstaller.h"
#include "platform/dos/verinstallfile.h"
#include "platform/programfile.h"

#include <cstring>

extern "C" __attribute__((visibility("default"))) std::uint32_t VerInstallFile(
    std::uint16_t flags, const char* sourceFileName, const char* destFileName, const char* sourceDir,
    const char* destDir, const char* currentDir, char* tmpFile, std::uint16_t* tmpFileSize)
{
    // Versions are not compared, so every installation is forced, and the current
    // directory, where an older version would be looked for, does not matter.
    (void)flags;
    (void)currentDir;
    if (sourceFileName == nullptr || destFileName == nullptr || sourceDir == nullptr || destDir == nullptr ||
        tmpFile == nullptr || tmpFileSize == nullptr)
        return VerInvalidPath;

    const DosDrives drives = DosDrives::FromSystemProfile(ProgramFilePath());
    std::string tmpName;
    const std::uint32_t result =
        InstallVersionFile(drives, {sourceFileName, destFileName, sourceDir, destDir}, tmpName, *tmpFileSize);
    if ((result & VerTemporaryFileLeft) != 0) {
        std::memcpy(tmpFile, tmpName.c_str(), tmpName.size() + 1);
        *tmpFileSize = static_cast<std::uint16_t>(tmpName.size() + 1);
    }
    return result;
}
