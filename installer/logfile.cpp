#include "installer/logfile.h"

#include "platform/dos/fatalioerror.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <unistd.h>

LogFile::~LogFile()
{
    // A log still open at the end of the program is closed quietly: the program is
    // going away, and nothing is left to report a failure to.
    if (Descriptor >= 0)
        ::close(Descriptor);
}

void LogFile::Open(const std::filesystem::path& path)
{
    if (Descriptor >= 0)
        Close();
    FilePath = path;
    Descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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
