#pragma once

// Message files made by hand for the reader tests: an index of chosen entries and
// message bytes at chosen places, scrambled by the file format's rules written out
// here once more, so that a fault in the shared scrambling code cannot hide
// itself by being on both sides.

#include <cstdint>
#include <string>
#include <vector>

struct TestEntry {
    int AttributeIndex = 0;
    std::uint16_t Offset = 0;
    std::uint16_t Length = 0;
};

// A file of size bytes at least: the scrambled index with the given entries (all
// others offset 65535), zero bytes up to size.
std::vector<std::uint8_t> FileWithIndex(const std::vector<TestEntry>& entries, std::size_t size);

// Writes the scrambled bytes of text into file at offset, growing it as needed.
void PutMessage(std::vector<std::uint8_t>& file, std::size_t offset, const std::string& text);

// A complete file in which attribute index k has the message "message k" for
// every k of the 81 phase combinations, laid out one after another.
std::vector<std::uint8_t> NumberedMessageFile();
std::string NumberedMessage(int attributeIndex);

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
