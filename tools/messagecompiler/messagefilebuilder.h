#pragma once

// Lays out and scrambles the interpretation message file: the 1024-byte index,
// then each message in the order given, at the offsets the index records. Entries
// without a message get offset 65535. It checks that every message begins within
// the first 65535 bytes, which is all that a 16-bit offset can reach.
//
// It reads no source text and writes no file; it only makes the file's bytes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct FileMessage {
    int AttributeIndex = 0;      // 0..255, each at most once
    std::string Text;            // the plain bytes, at most 65535
};

// The file's bytes, or nullopt with the reason in error.
std::optional<std::vector<std::uint8_t>> BuildMessageFile(const std::vector<FileMessage>& messages,
                                                          std::string& error);
