/*
 * Lays messages end to end behind space kept for the index and scrambles each one as it is added.
 * Offsets and lengths collect in a separate plain array, which is scrambled and copied to the
 * front once the last message is in place. The first problem found stops the build with a reason
 * in error.
 */
#include "tools/messagecompiler/messagefilebuilder.h"

#include "interpretation/messagescrambling.h"

#include <array>
#include <span>

std::optional<std::vector<std::uint8_t>> BuildMessageFile(const std::vector<FileMessage>& messages,
                                                          std::string& error)
{
    std::array<std::uint8_t, MessageIndexBytes> index{};
    std::array<bool, MessageIndexEntryCount> used{};
    for (std::size_t k = 0; k < MessageIndexEntryCount; ++k) {
        WriteLittleEndian16(index, k * MessageIndexEntryBytes, NoMessageOffset);
        WriteLittleEndian16(index, k * MessageIndexEntryBytes + 2, 0);
    }

    std::vector<std::uint8_t> file(MessageIndexBytes);
    for (const FileMessage& message : messages) {
        if (message.AttributeIndex < 0 || message.AttributeIndex >= static_cast<int>(MessageIndexEntryCount)) {
            error = "attribute index " + std::to_string(message.AttributeIndex) + " is outside 0..255";
            return std::nullopt;
        }
        const auto k = static_cast<std::size_t>(message.AttributeIndex);
        if (used[k]) {
            error = "attribute index " + std::to_string(k) + " has two messages";
            return std::nullopt;
        }
        used[k] = true;
        if (message.Text.size() > 0xFFFF) {
            error = "the message of attribute index " + std::to_string(k) + " is longer than 65535 bytes";
            return std::nullopt;
        }
        // The first message begins at 1024; if it has 10 bytes, the next begins at 1034. Only the
        // beginning is limited: 65535 means no message, so 65534 is the last usable offset, and a
        // text placed there may run beyond it.
        const std::size_t offset = file.size();
        if (offset >= NoMessageOffset) {
            error = "the message of attribute index " + std::to_string(k) + " would begin at byte " +
                    std::to_string(offset) + ", beyond the 65534 that the index can point to; shorten the messages";
            return std::nullopt;
        }
        WriteLittleEndian16(index, k * MessageIndexEntryBytes, static_cast<std::uint16_t>(offset));
        WriteLittleEndian16(index, k * MessageIndexEntryBytes + 2, static_cast<std::uint16_t>(message.Text.size()));
        file.insert(file.end(), message.Text.begin(), message.Text.end());
        // The span is made after the insertion, which may move the file's storage, and covers just
        // this message because it is the last so far.
        ScrambleMessage(std::span(file).subspan(offset), static_cast<std::uint32_t>(offset));
    }

    ScrambleIndex(index);
    std::copy(index.begin(), index.end(), file.begin());
    return file;
}
