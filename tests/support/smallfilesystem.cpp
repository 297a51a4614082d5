/*
 * Runs an action in a forked child that has a tmpfs mounted in its own mount namespace, and brings
 * the answer back through a pipe. The child enters the namespace, cuts the mounts off from the
 * outside, mounts, and only then calls the action. The pipe carries either the report or the
 * reason for a refusal, and the exit status tells the parent which of the two it has read.
 */
#include "tests/support/smallfilesystem.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The exit status of a child that could not mount; its reason is on the pipe.
constexpr int NoMountStatus = 77;

bool WriteText(const char* path, const std::string& text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The kernel wants an id map in a single write, so a short write counts as failure and is not
    // continued.
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}

// A mount namespace for the calling process: as root at once, else inside a user
// namespace that maps the user to root there. Gives the reason when neither works.
std::optional<std::string> EnterMountNamespace()
{
    if (::unshare(CLONE_NEWNS) == 0)
        return std::nullopt;
    const std::string direct = std::strerror(errno);
    // Both ids are read before unshare, since inside a new user namespace they show as the
    // overflow id until the maps are written.
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return "no mount namespace (" + direct + ") and no user namespace (" + std::strerror(errno) + ")";
    // The order matters: without privilege the kernel accepts gid_map only after setgroups has
    // been denied. Each map has one line, such as "0 1000 1" for user 1000, which makes that user
    // root inside.
    if (!WriteText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1\n") ||
        !WriteText("/proc/self/setgroups", "deny") ||
        !WriteText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1\n"))
        return std::string("cannot map the user into its namespace: ") + std::strerror(errno);
    return std::nullopt;
}

void WriteAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0)
            return;
        done += static_cast<std::size_t>(n);
    }
}

[[noreturn]] void RunChild(int out, const std::filesystem::path& folder, const std::string& options,
                           const std::function<std::string()>& action)
{
    if (const auto reason = EnterMountNamespace()) {
        WriteAll(out, *reason);
        ::_exit(NoMountStatus);
    }
    // The mounts must not reach the namespace the child came from.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 || !MountSmallFileSystem(folder, options)) {
        WriteAll(out, std::string("cannot mount a tmpfs: ") + std::strerror(errno));
        ::_exit(NoMountStatus);
    }
    // The child leaves by _exit, so the exit handlers and unflushed output buffers it inherited
    // from the test program do not run a second time.
    WriteAll(out, action());
    ::_exit(0);
}

} // namespace

bool MountSmallFileSystem(const std::filesystem::path& folder, const std::string& options)
{
    return ::mount("ondulor-test", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, (options + ",mode=0700").c_str()) ==
           0;
}

SmallFileSystemRun RunOnSmallFileSystem(const std::filesystem::path& folder, const std::string& options,
                                        const std::function<std::string()>& action)
{
    std::array<int, 2> ends{};
    if (::pipe2(ends.data(), O_CLOEXEC) != 0)
        return {std::nullopt, "no pipe"};
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(ends[0]);
        ::close(ends[1]);
        return {std::nullopt, "no child process"};
    }
    if (child == 0) {
        ::close(ends[0]);
        RunChild(ends[1], folder, options, action);
    }
    ::close(ends[1]);
    std::string text;
    std::array<char, 4096> buffer{};
    // A read of 0 comes only when no write end is open, which is why the parent has closed its own
    // copy. Reading before waitpid matters too: a child whose report overfills the pipe would
    // otherwise block while the parent waits for it.
    for (ssize_t n; (n = ::read(ends[0], buffer.data(), buffer.size())) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        text.append(buffer.data(), static_cast<std::size_t>(n));
    }
    ::close(ends[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == NoMountStatus)
        return {std::nullopt, text};
    // This is the raw wait status, not the exit code: a child that exits with 1 shows as 256, one
    // killed by signal 9 as 9.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {"the child ended with status " + std::to_string(status) + " after: " + text, {}};
    return {text, {}};
}

void FillFileSystem(const std::filesystem::path& folder, const std::string& name)
{
    const int fd = ::open((folder / name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    // Big pieces first, then smaller ones into what is left of the last page.
    const std::string piece(65536, 'f');
    for (const std::size_t size : {std::size_t{65536}, std::size_t{4096}, std::size_t{1}}) {
        // A short write still counts as progress; only 0 or an error moves on to the next smaller
        // size.
        while (::write(fd, piece.data(), size) > 0) {
        }
    }
    ::close(fd);
}
