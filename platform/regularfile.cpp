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

} // namespace

RegularFile::RegularFile(const std::filesystem::path& path, std::size_t sizeLimit)
{
    // O_NONBLOCK makes the open of a FIFO return at once instead of waiting for a
    // writer; on a regular file it changes nothing.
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
        Result = FileReadOutcome::Unusable;
        return;
    }
    Result = FileReadOutcome::Unusable;
    if (S_ISDIR(status.st_mode))
        Why = "it is a folder";
    else if (!S_ISREG(status.st_mode))
        Why = "it is not a regular file";
    else if (static_cast<unsigned long long>(status.st_size) > sizeLimit)
        Why = TooLarge(sizeLimit);
    if (!Why.empty()) {
        ::close(fd);
        return;
    }
    Fd = fd;
    FileSize = static_cast<std::size_t>(status.st_size);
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
