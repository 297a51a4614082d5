#include "platform/atomicfile.h"

#include "platform/leftoverfiles.h"

#include <cctype>
#include <chrono>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The six characters that mkstemp puts in place of its XXXXXX.
constexpr std::size_t TemporarySuffixLength = 6;
// Links followed before a path counts as a loop, as the system itself counts.
constexpr int MaxLinks = 40;

std::string ErrorText(int error)
{
    std::string text = std::strerror(error);
    if (!text.empty())
        text.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(text.front())));
    return text;
}

bool WriteAll(int fd, std::string_view contents)
{
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

void FlushFolder(const std::filesystem::path& folder)
{
    // Makes the rename itself durable; a failure here does not undo the new file.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

std::string TemporaryPrefix(const std::filesystem::path& target)
{
    return "." + target.filename().string() + ".";
}

bool IsTemporaryName(std::string_view name, std::string_view prefix)
{
    if (name.size() != prefix.size() + TemporarySuffixLength || !name.starts_with(prefix))
        return false;
    for (const char c : name.substr(prefix.size())) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

// Removes the temporary files of target's name in folder that nobody holds: a
// writer locks its temporary file from its creation to its rename, so a file
// that can be locked is one whose writer died.
void RemoveLeftovers(const std::filesystem::path& folder, const std::filesystem::path& target)
{
    const std::string prefix = TemporaryPrefix(target);
    RemoveUnlockedLeftovers(folder, [&prefix](std::string_view name) { return IsTemporaryName(name, prefix); });
}

// A new temporary file beside target, locked, and still under its name: a writer
// that cleared leftovers may have taken it between its creation and its lock.
// On a file system without locks the file goes unlocked, as it did before locks.
int CreateTemporary(const std::filesystem::path& folder, const std::filesystem::path& target, std::string& name)
{
    constexpr int Attempts = 8;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        name = (folder / (TemporaryPrefix(target) + std::string(TemporarySuffixLength, 'X'))).string();
        const int fd = ::mkostemp(name.data(), O_CLOEXEC);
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

// Gives the new file the owner and group of the file it replaces, so that a
// file of another user or group (linked in, or shared) stays theirs. Changed
// before the mode, which a change of owner may clear. False when they cannot be
// kept; the replacement is then refused.
bool KeepOwner(int fd, const struct stat& existing)
{
    struct stat made {};
    if (::fstat(fd, &made) != 0)
        return false;
    if (made.st_uid == existing.st_uid && made.st_gid == existing.st_gid)
        return true;
    return ::fchown(fd, existing.st_uid, existing.st_gid) == 0;
}

// The process's umask, read from the kernel's status of the process so that it is
// never changed, not even for a moment another thread could create a file in.
mode_t CurrentUmask()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8)) & 0777;
    }
    // Without /proc the owner-only default of a file the user keeps to themselves.
    return 077;
}

} // namespace

std::filesystem::path ReplacementTarget(const std::filesystem::path& path)
{
    std::filesystem::path target = path;
    for (int links = 0; links < MaxLinks; ++links) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(target, error)))
            return target;
        const std::filesystem::path link = std::filesystem::read_symlink(target, error);
        if (error)
            return target;
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
    return target;
}

bool ReplaceFileAtomically(const std::filesystem::path& path, std::string_view contents, std::string* reason,
                           NewFileAccess access)
{
    const auto fail = [reason](const std::string& why) {
        if (reason != nullptr)
            *reason = why;
        return false;
    };
    const std::filesystem::path target = ReplacementTarget(path);
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";

    mode_t mode = access == NewFileAccess::OwnerOnly ? 0600 : 0666 & ~CurrentUmask();
    struct stat existing {};
    bool replacing = false;
    if (::lstat(target.c_str(), &existing) == 0) {
        replacing = true;
        if (S_ISLNK(existing.st_mode))
            return fail(ErrorText(ELOOP));
        if (S_ISDIR(existing.st_mode))
            return fail("it is a folder");
        if (!S_ISREG(existing.st_mode))
            return fail("it is not a regular file");
        // Without a single write right the file was made read-only on purpose,
        // which even a user who may rename over it should respect.
        if ((existing.st_mode & 0222) == 0)
            return fail("the file is read-only");
        mode = existing.st_mode & 0777;
    } else if (errno != ENOENT) {
        return fail(ErrorText(errno));
    }

    RemoveLeftovers(folder, target);

    std::string temporary;
    const int fd = CreateTemporary(folder, target, temporary);
    if (fd < 0)
        return fail(ErrorText(errno));
    // The lock lives as long as any descriptor of the open file: this one keeps it
    // over the close of fd until the rename is done.
    const int lock = ::dup(fd);

    // The error of the first step that failed, or 0.
    int error = 0;
    if (replacing && !KeepOwner(fd, existing))
        error = EPERM;
    else if (::fchmod(fd, mode) != 0)
        error = errno;
    else if (!WriteAll(fd, contents))
        error = errno;
    else if (::fsync(fd) != 0)
        error = errno;
    const int closed = ::close(fd);
    const int closeError = errno;
    if (error == 0 && closed != 0)
        error = closeError;
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        if (lock >= 0)
            ::close(lock);
        return fail(error == EPERM && replacing ? "its owner and group cannot be kept (" + ErrorText(error) + ")"
                                                : ErrorText(error));
    }
    if (lock >= 0)
        ::close(lock);
    FlushFolder(folder);
    return true;
}

ReplacementLock::ReplacementLock(const std::filesystem::path& path)
{
    const std::filesystem::path target = ReplacementTarget(path);
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::error_code error;
    if (!std::filesystem::exists(folder, error) && std::filesystem::create_directories(folder, error))
        ::chmod(folder.c_str(), 0700);
    const std::filesystem::path lockFile = folder / ("." + target.filename().string() + ".lock");
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0) {
        Why = "its lock file \"" + lockFile.string() + "\" cannot be opened (" + ErrorText(errno) + ")";
        return;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        Why = "its lock file \"" + lockFile.string() + "\" is not a regular file";
        return;
    }
    constexpr int PauseMs = 5;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(WaitMs);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            // A file system without locks: the update goes on as it did before locks.
            if (errno == ENOLCK || errno == EOPNOTSUPP)
                break;
            Why = ErrorText(errno);
            ::close(fd);
            return;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            Why = "another program holds it and does not let go";
            ::close(fd);
            return;
        }
        ::usleep(PauseMs * 1000);
    }
    Fd = fd;
}

ReplacementLock::~ReplacementLock()
{
    if (Fd >= 0)
        ::close(Fd);
}
