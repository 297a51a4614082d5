#include "interpretation/messagefilereader.h"

#include "interpretation/messagescrambling.h"
#include "platform/regularfile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The largest message file there can be: every message begins within the first
// 65535 bytes and is at most 65535 bytes long. A larger file, like a FIFO or a
// device in its place, cannot be opened: it is no message file.
constexpr std::size_t MessageFileSizeLimit = 0xFFFF + 0xFFFF;

// The message file opened for reading as a regular file, closed when it goes out
// of scope.
class ReadOnlyFile final {
public:
    explicit ReadOnlyFile(const std::string& path) : File(path, MessageFileSizeLimit), Descriptor(File.Descriptor()) {}

    bool IsOpen() const { return File.IsOpen(); }

    // Reads up to buffer.size() bytes from offset on, retrying interrupted and
    // partial reads until the buffer is full or the file ends. The count read, or
    // -1 on a read error.
    long ReadAt(std::span<std::uint8_t> buffer, off_t offset) const
    {
        std::size_t done = 0;
        while (done < buffer.size()) {
            const ssize_t got = ::pread(Descriptor, buffer.data() + done, buffer.size() - done,
                                        offset + static_cast<off_t>(done));
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                return -1;
            }
            if (got == 0)
                break;
            done += static_cast<std::size_t>(got);
        }
        return static_cast<long>(done);
    }

    // The file's size in bytes, or -1 when it cannot be found.
    long long Size() const
    {
        struct stat status {};
        if (::fstat(Descriptor, &status) != 0)
            return -1;
        return static_cast<long long>(status.st_size);
    }

private:
    RegularFile File;
    int Descriptor = -1;
};

MessageReadOutcome LoadIndex(ChartSettings& settings)
{
    std::array<std::uint8_t, MessageIndexBytes> bytes{};
    {
        const ReadOnlyFile file(settings.MessageFilePath);
        if (!file.IsOpen())
            return MessageReadOutcome::OpenError;
        if (file.ReadAt(bytes, 0) != static_cast<long>(MessageIndexBytes))
            return MessageReadOutcome::IndexError;
    }
    UnscrambleIndex(bytes);
    for (std::size_t k = 0; k < MessageIndexEntryCount; ++k) {
        settings.MessageIndex[k].Offset = ReadLittleEndian16(bytes, k * MessageIndexEntryBytes);
        settings.MessageIndex[k].Length = ReadLittleEndian16(bytes, k * MessageIndexEntryBytes + 2);
    }
    settings.MessageIndexLoaded = true;
    return MessageReadOutcome::Success;
}

} // namespace

MessageReadOutcome ReadMessageFile(ChartSettings& settings, int attributeIndex, std::span<char> destination)
{
    if (destination.empty())
        return MessageReadOutcome::ReadError;
    destination[0] = '\0';

    if (!settings.MessageIndexLoaded) {
        if (const auto outcome = LoadIndex(settings); outcome != MessageReadOutcome::Success)
            return outcome;
    }

    if (attributeIndex < 0 || attributeIndex >= static_cast<int>(settings.MessageIndex.size()))
        return MessageReadOutcome::MissingMessage;
    const MessageIndexEntry entry = settings.MessageIndex[static_cast<std::size_t>(attributeIndex)];
    if (entry.Offset == NoMessageOffset)
        return MessageReadOutcome::MissingMessage;

    const ReadOnlyFile file(settings.MessageFilePath);
    if (!file.IsOpen())
        return MessageReadOutcome::OpenError;
    const long long size = file.Size();
    if (size < 0 || entry.Offset > size)
        return MessageReadOutcome::ReadError;

    const std::size_t room = destination.size() - 1;
    const std::size_t count = std::min({static_cast<std::size_t>(entry.Length),
                                        static_cast<std::size_t>(size - entry.Offset), room});
    const std::span<std::uint8_t> text(reinterpret_cast<std::uint8_t*>(destination.data()), count);
    const long got = file.ReadAt(text, entry.Offset);
    if (got < 0) {
        destination[0] = '\0';
        return MessageReadOutcome::ReadError;
    }
    UnscrambleMessage(text.first(static_cast<std::size_t>(got)), entry.Offset);
    destination[static_cast<std::size_t>(got)] = '\0';
    return MessageReadOutcome::Success;
}
