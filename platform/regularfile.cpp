#include "platform/regularfile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string ErrorText(int error)
{
    std::string text = std::strerror(error);
    if (!text.empty())
        text.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(text.front())));
    return text;
}

std::string TooLarge(std::size_t sizeLimit)
{
    return "it is larger than " + std::to_string(sizeLimit / 1024) + " KiB";
}

// Why a file of this status cannot be read as a regular file within the limit;
// empty when it can.
std::string WhyUnusable(const struct stat& status, std::size_t sizeLimit)
{
    if (S_ISDIR(status.st_mode))
        return "it is a folder";
    if (!S_ISREG(status.st_mode))
        return "it is not a regular file";
    if (static_cast<unsigned long long>(status.st_size) > sizeLimit)
        return TooLarge(sizeLimit);
    return {};
}

} // namespace

RegularFile::RegularFile(const std::filesystem::path& path, std::size_t sizeLimit)
{
    // Only a regular file is opened at all: opening a FIFO waits for a writer and
    // a device may act on being opened. O_NONBLOCK keeps the open from waiting
    // should the name change hands between the look and the open (on a regular
    // file it changes nothing), and the opened file is looked at again.
    struct stat looked {};
    if (::stat(path.c_str(), &looked) != 0) {
        const int error = errno;
        Result = error == ENOENT || error == ENOTDIR ? FileReadOutcome::Missing : FileReadOutcome::Unusable;
        Why = ErrorText(error);
        return;
    }
    Result = FileReadOutcome::Unusable;
    Why = WhyUnusable(looked, sizeLimit);
    if (!Why.empty())
        return;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        Result = error == ENOENT || error == ENOTDIR ? FileReadOutcome::Missing : FileReadOutcome::Unusable;
        Why = ErrorText(error);
        return;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        Why = ErrorText(errno);
        ::close(fd);
        return;
    }
    Why = WhyUnusable(status, sizeLimit);
    if (!Why.empty()) {
        ::close(fd);
        return;
    }
    Fd = fd;
    FileSize = static_cast<std::size_t>(status.st_size);
    FileMode = status.st_mode;
    Result = FileReadOutcome::Read;
}

RegularFile::~RegularFile()
{
    if (Fd >= 0)
        ::close(Fd);
}

FileContents ReadRegularFile(const std::filesystem::path& path, std::size_t sizeLimit)
{
    const RegularFile file(path, sizeLimit);
    FileContents contents;
    contents.Outcome = file.Outcome();
    contents.Reason = file.Reason();
    if (!file.IsOpen())
        return contents;
    // One byte more than the limit tells a file that grew since it was measured.
    contents.Bytes.resize(sizeLimit + 1 > file.Size() + 1 ? file.Size() + 1 : sizeLimit + 1);
    std::size_t done = 0;
    for (;;) {
        if (done == contents.Bytes.size()) {
            if (done > sizeLimit)
                break;
            contents.Bytes.resize(std::min(sizeLimit + 1, done * 2 + 4096));
        }
        const ssize_t got = ::read(file.Descriptor(), contents.Bytes.data() + done, contents.Bytes.size() - done);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            contents = {FileReadOutcome::Unusable, {}, ErrorText(errno)};
            return contents;
        }
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    if (done > sizeLimit) {
        contents = {FileReadOutcome::Unusable, {}, TooLarge(sizeLimit)};
        return contents;
    }
    contents.Bytes.resize(done);
    return contents;
}
