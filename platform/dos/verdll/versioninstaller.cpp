#include "platform/dos/verdll/versioninstaller.h"

#include "platform/dos/verinstallfile.h"
#include "platform/leftoverfiles.h"
#include "platform/regularfile.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <array>
#include <vector>

namespace {

// The temporary copy gets a short DOS-like name in the destination directory.
constexpr char TemporaryPattern[] = "~VXXXXXX.TMP";
constexpr int TemporarySuffixLength = 4;
constexpr std::string_view TemporaryPrefix = "~V";
constexpr std::string_view TemporarySuffix = ".TMP";
constexpr std::size_t TemporaryRandomLength = 6;

// A name that TemporaryPattern gives: "~V", six letters or digits, ".TMP".
bool IsTemporaryName(std::string_view name)
{
    if (name.size() != TemporaryPrefix.size() + TemporaryRandomLength + TemporarySuffix.size() ||
        !name.starts_with(TemporaryPrefix) || !name.ends_with(TemporarySuffix))
        return false;
    for (const char c : name.substr(TemporaryPrefix.size(), TemporaryRandomLength)) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

// A new temporary copy in folder, locked from its creation to its rename so that
// no other copying clears it away, and still under its name: a copying that
// cleared leftovers may have taken it between its creation and its lock.
int CreateTemporary(const std::filesystem::path& folder, std::string& name)
{
    constexpr int Attempts = 8;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        name = (folder / TemporaryPattern).string();
        const int fd = ::mkstemps(name.data(), TemporarySuffixLength);
        if (fd < 0)
            return -1;
        struct stat status {};
        if (::flock(fd, LOCK_EX) != 0 || (::fstat(fd, &status) == 0 && status.st_nlink > 0))
            return fd;
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

bool WriteAll(int descriptor, const char* data, std::size_t size, int& error)
{
    while (size > 0) {
        const ssize_t written = ::write(descriptor, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Copies the open source into the open destination; 0 or the result bit.
std::uint32_t CopyContents(int source, int destination)
{
    std::array<char, 65536> buffer{};
    for (;;) {
        const ssize_t got = ::read(source, buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return VerCannotReadSource;
        }
        if (got == 0)
            return 0;
        int error = 0;
        if (!WriteAll(destination, buffer.data(), static_cast<std::size_t>(got), error))
            return ResultOfWriteError(error);
    }
}

// The bytes free for the user in the file system that holds folder; unknown when
// it cannot be examined.
std::optional<std::uint64_t> FreeSpaceIn(const std::filesystem::path& folder)
{
    struct statvfs info{};
    if (::statvfs(folder.c_str(), &info) != 0)
        return std::nullopt;
    return static_cast<std::uint64_t>(info.f_bavail) * static_cast<std::uint64_t>(info.f_frsize);
}

bool IsPlainName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("\\/:") == std::string_view::npos;
}

} // namespace

std::uint32_t ResultOfWriteError(int errorNumber)
{
    return (errorNumber == ENOSPC || errorNumber == EDQUOT) ? VerOutOfSpace : VerCannotWriteTemporary;
}

bool FitsOnDrive(std::uint64_t fileSize, std::optional<std::uint64_t> freeBytes)
{
    return !freeBytes || fileSize <= *freeBytes;
}

std::string JoinDosPath(std::string_view directory, std::string_view name)
{
    std::string path(directory);
    if (!path.empty() && path.back() != '\\' && path.back() != '/' && path.back() != ':')
        path += '\\';
    else if (path.size() == 2 && path.back() == ':')
        path += '\\'; // "A:" names the root of drive A, not its current directory
    return path + std::string(name);
}

std::uint32_t InstallVersionFile(const DosDrives& drives, const VersionInstallRequest& request, std::string& tmpName,
                                 std::size_t tmpNameSize)
{
    tmpName.clear();
    // The names are file names inside their directories, never paths of their own.
    if (!IsPlainName(request.SourceName) || !IsPlainName(request.DestName))
        return VerInvalidPath;

    std::filesystem::path sourcePath;
    std::filesystem::path destFolder;
    std::filesystem::path destPath;
    const std::string destDosPath = JoinDosPath(request.DestDir, request.DestName);
    if (drives.Resolve(JoinDosPath(request.SourceDir, request.SourceName), sourcePath) != 0)
        return VerCannotReadSource;
    if (drives.Resolve(request.DestDir, destFolder) != 0 || drives.Resolve(destDosPath, destPath) != 0)
        return VerInvalidPath;

    // Only a plain file is a source: a pipe would hold the open up until someone
    // wrote to it, and a device may act on being opened. The copy then reads it
    // waiting as usual.
    const RegularFile sourceFile(sourcePath, NoSizeLimit);
    const int source = sourceFile.Descriptor();
    if (!sourceFile.IsOpen() || ::fcntl(source, F_SETFL, 0) != 0)
        return VerCannotReadSource;

    // The temporary copy and the old file exist side by side until the rename, so
    // the whole file must fit into the free space. The space is that of the
    // destination directory itself, which may lie on another file system than
    // the root of its drive.
    if (!FitsOnDrive(static_cast<std::uint64_t>(sourceFile.Size()), FreeSpaceIn(destFolder)))
        return VerOutOfSpace;

    // The partial copies that a copying killed half-way left, and that no
    // running copying holds, go first.
    RemoveUnlockedLeftovers(destFolder, IsTemporaryName);
    std::string pattern;
    const int temporary = CreateTemporary(destFolder, pattern);
    if (temporary < 0)
        return errno == ENOSPC ? VerOutOfSpace : VerCannotCreateTemporary;
    const std::filesystem::path temporaryPath = pattern;
    // The lock lives as long as any descriptor of the open file: this one keeps
    // it over the close of the copy until the rename is done.
    const int lock = ::dup(temporary);

    std::uint32_t result = CopyContents(source, temporary);
    // The installed file may be a program: it keeps the source's permission bits.
    if (result == 0 && ::fchmod(temporary, sourceFile.Mode() & 07777) != 0)
        result = VerCannotWriteTemporary;
    if (result == 0 && ::fsync(temporary) != 0)
        result = ResultOfWriteError(errno);
    if (::close(temporary) != 0 && result == 0)
        result = ResultOfWriteError(errno);
    if (result != 0) {
        ::unlink(temporaryPath.c_str());
        if (lock >= 0)
            ::close(lock);
        return result;
    }

    const bool renamed = ::rename(temporaryPath.c_str(), destPath.c_str()) == 0;
    if (lock >= 0)
        ::close(lock);
    if (renamed)
        return 0;

    // The copy is complete but cannot take the real name: it is left for the caller,
    // named by its full DOS path.
    const std::string left = drives.DosPathOf(temporaryPath).value_or(std::string());
    if (left.empty() || left.size() + 1 > tmpNameSize) {
        ::unlink(temporaryPath.c_str());
        return VerCannotRename | VerBufferTooSmall;
    }
    tmpName = left;
    return VerTemporaryFileLeft | VerCannotRename;
}
