/*
 * Builds message files in memory and writes them to disk for the tests. FileWithIndex lays out and
 * scrambles the 1024-byte index, PutMessage adds scrambled texts behind it, and
 * NumberedMessageFile joins the two into a file with a predictable text for each combination. The
 * offsets given to both must agree, since a message's scrambling starts from its own offset.
 */
#include "tests/interpretation/messagefiletestfiles.h"

#include <algorithm>
#include <fstream>

namespace {

// Stands in for the previous stored byte when the first index byte is scrambled.
constexpr std::uint8_t StartValue = 0xA7;

// Four two-bit fields, each limited to 0, 1 or 2, which leaves 81 of the 256 indexes. 134 is 2 + 4
// + 0 + 128 and passes; 3 fails on its lowest field.
bool IsCombination(int k)
{
    return (k & 3) < 3 && ((k >> 2) & 3) < 3 && ((k >> 4) & 3) < 3 && ((k >> 6) & 3) < 3;
}

} // namespace

std::vector<std::uint8_t> FileWithIndex(const std::vector<TestEntry>& entries, std::size_t size)
{
    std::vector<std::uint8_t> plain(1024);
    for (int k = 0; k < 256; ++k) {
        plain[4 * k] = 0xFF;
        plain[4 * k + 1] = 0xFF;
    }
    // Low byte first, so 1029 becomes 05 04. The attribute index must lie in 0 to 255, and of two
    // entries for the same index the later one stays.
    for (const TestEntry& entry : entries) {
        plain[4 * entry.AttributeIndex] = static_cast<std::uint8_t>(entry.Offset & 0xFF);
        plain[4 * entry.AttributeIndex + 1] = static_cast<std::uint8_t>(entry.Offset >> 8);
        plain[4 * entry.AttributeIndex + 2] = static_cast<std::uint8_t>(entry.Length & 0xFF);
        plain[4 * entry.AttributeIndex + 3] = static_cast<std::uint8_t>(entry.Length >> 8);
    }
    std::vector<std::uint8_t> file(std::max<std::size_t>(size, 1024));
    std::uint8_t previous = StartValue;
    for (std::size_t j = 0; j < 1024; ++j) {
        // An unused entry 0, plain FF FF 00 00, is stored as 58 A6 A4 A7.
        file[j] = static_cast<std::uint8_t>(plain[j] ^ (j % 256) ^ previous);
        previous = file[j];
    }
    return file;
}

void PutMessage(std::vector<std::uint8_t>& file, std::size_t offset, const std::string& text)
{
    if (file.size() < offset + text.size())
        file.resize(offset + text.size());
    // The chain restarts for each message, so one can be read without those before it; at offset
    // 1029 it starts with 5.
    std::uint8_t previous = static_cast<std::uint8_t>(offset % 256);
    for (std::size_t i = 0; i < text.size(); ++i) {
        file[offset + i] = static_cast<std::uint8_t>(static_cast<std::uint8_t>(text[i]) ^ previous);
        previous = file[offset + i];
    }
}

std::string NumberedMessage(int attributeIndex)
{
    return "message " + std::to_string(attributeIndex);
}

std::vector<std::uint8_t> NumberedMessageFile()
{
    std::vector<TestEntry> entries;
    // The first message starts right behind the index. "message 0" has 9 characters, so the next
    // one starts at 1024 + 9 + 3 = 1036.
    std::size_t offset = 1024;
    for (int k = 0; k < 256; ++k) {
        if (!IsCombination(k))
            continue;
        const auto length = static_cast<std::uint16_t>(NumberedMessage(k).size());
        entries.push_back({k, static_cast<std::uint16_t>(offset), length});
        offset += length + 3; // a few free bytes between messages are allowed
    }
    std::vector<std::uint8_t> file = FileWithIndex(entries, offset);
    for (const TestEntry& entry : entries)
        PutMessage(file, entry.Offset, NumberedMessage(entry.AttributeIndex));
    return file;
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    // Replaces an existing file completely. The stream closes on return, so a reader called next
    // sees all the bytes.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
