#pragma once

// The readable source of the interpretation messages and its parser. The source is
// UTF-8 text made of blocks, one for each combination of cycle phases:
//
//     [Physical Positive, Emotional Critical, Intellectual Negative, Intuitional Positive]
//     First paragraph, written over as many lines
//     as is comfortable.
//
//     Second paragraph.
//
// The lines of a paragraph are joined with single spaces, and paragraphs are
// separated by a blank line (CR LF CR LF) in the message, which is held in the
// Windows ANSI character set. Lines that begin with '#' are comments. Every one of
// the 81 combinations must have exactly one block with some text.
//
// The parser only reads text; it neither lays out nor writes the message file.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The longest message the source may hold, in bytes: with the longest dated
// heading it still leaves ample room in the window's 4096-byte text and in a
// printed block of 2048 bytes.
inline constexpr std::size_t MaxSourceMessageLength = 1536;

struct SourceMessage {
    int AttributeIndex = 0;
    std::string Text; // Windows ANSI, CR LF line breaks, no terminator
    int Line = 0;     // of its heading in the source, for reports
};

struct SourceError {
    int Line = 0; // 0 when the error belongs to the whole source
    std::string Text;
};

// The messages of source in the order of their blocks, or false with the first
// error found.
bool ParseMessageSource(std::string_view source, std::vector<SourceMessage>& messages, SourceError& error);

// The text of a heading for attributeIndex, as the source writes it (without the
// brackets): "Physical Positive, Emotional Critical, ...".
std::string CombinationName(int attributeIndex);
