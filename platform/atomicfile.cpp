#include "platform/atomicfile.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::optional<AtomicWriteStep> InjectedFault;

bool Fails(AtomicWriteStep step)
{
    return InjectedFault == step;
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
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

void SetAtomicWriteFaultForTesting(std::optional<AtomicWriteStep> step)
{
    InjectedFault = step;
}

bool ReplaceFileAtomically(const std::filesystem::path& path, std::string_view contents)
{
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::string temporary = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    if (Fails(AtomicWriteStep::CreateTemporary))
        return false;
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return false;

    struct stat existing {};
    const mode_t mode = ::stat(path.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0600;
    ::fchmod(fd, mode);

    bool ok = !Fails(AtomicWriteStep::Write) && WriteAll(fd, contents);
    ok = ok && !Fails(AtomicWriteStep::Flush) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    ok = ok && !Fails(AtomicWriteStep::Close) && closed;
    ok = ok && !Fails(AtomicWriteStep::Rename) && ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    FlushFolder(folder);
    return true;
}
