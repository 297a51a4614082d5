#pragma once

// The work of the version library's VerInstallFile (see platform/dos/verinstallfile.h
// for the contract), as a plain function on a set of drives so that it can be
// tested without loading the library.

#include "platform/dos/dosdrives.h"

#include <cstdint>
#include <string>
#include <string_view>

struct VersionInstallRequest {
    std::string SourceName;
    std::string DestName;
    std::string SourceDir;
    std::string DestDir;
};

// Installs one file; gives the result bits. tmpName receives the DOS path of a
// temporary copy left behind (only with VerTemporaryFileLeft); it must fit in
// tmpNameSize bytes with its terminating zero, or the copy is removed instead and
// VerBufferTooSmall is added.
std::uint32_t InstallVersionFile(const DosDrives& drives, const VersionInstallRequest& request, std::string& tmpName,
                                 std::size_t tmpNameSize);

// The result bit for a failed write: lack of space, or any other failure.
std::uint32_t ResultOfWriteError(int errorNumber);

// True when a file of fileSize bytes fits into freeBytes; unknown free space fits.
bool FitsOnDrive(std::uint64_t fileSize, std::optional<std::uint64_t> freeBytes);

// A DOS directory and a name joined by one backslash.
std::string JoinDosPath(std::string_view directory, std::string_view name);
