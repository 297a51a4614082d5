#include "installer/logfile.h"

#include "platform/dos/fatalioerror.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

LogFile::~LogFile()
{
    // A log still open at the end of the program is closed quietly: the program is
    // going away, and nothing is left to report a failure to.
    if (Descriptor >= 0)
        ::close(Descriptor);
}

namespace {

// Opens an older log to be overwritten: only a plain file with no other name,
// opened without following a link and without waiting on a pipe; -1 otherwise.
int OpenOlderLog(const std::filesystem::path& path)
{
    struct stat info{};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1)
        return -1;
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return -1;
    struct stat opened{};
    // The name may have changed hands between the look and the open.
    if (::fstat(descriptor, &opened) != 0 || opened.st_ino != info.st_ino || opened.st_dev != info.st_dev ||
        !S_ISREG(opened.st_mode) || opened.st_nlink != 1 || ::ftruncate(descriptor, 0) != 0 ||
        ::fcntl(descriptor, F_SETFL, 0) != 0) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

} // namespace

void LogFile::Open(const std::filesystem::path& path)
{
    if (Descriptor >= 0)
        Close();
    FilePath = path;
    // A link, a second name of another file, a pipe or a device bearing the log's
    // name is removed and a new file made in its place, never written through:
    // what the link leads to stays as it was.
    Descriptor = OpenOlderLog(path);
    if (Descriptor >= 0)
        return;
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        FatalIoError(errno);
    Descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (Descriptor < 0)
        FatalIoError(errno);
}

void LogFile::Append(std::string_view text)
{
    // One line per event: a line break inside a logged text (a name taken from
    // the control file, say) would split the event's line.
    std::string line(text);
    for (char& c : line) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    Write(line);
}

void LogFile::Write(std::string_view text)
{
    if (Descriptor < 0)
        FatalIoError(EBADF);
    while (!text.empty()) {
        const ssize_t written = ::write(Descriptor, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            FatalIoError(errno);
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

void LogFile::EndLine()
{
    Write("\r\n");
}

void LogFile::AppendLine(std::string_view text)
{
    Append(text);
    EndLine();
}

void LogFile::Close()
{
    if (Descriptor < 0)
        FatalIoError(EBADF);
    const int descriptor = Descriptor;
    Descriptor = -1;
    if (::close(descriptor) != 0)
        FatalIoError(errno);
}

void LogFile::Delete()
{
    if (FilePath.empty())
        FatalIoError(ENOENT);
    if (::unlink(FilePath.c_str()) != 0)
        FatalIoError(errno);
}
