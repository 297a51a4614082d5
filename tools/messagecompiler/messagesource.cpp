/*
 * Turns UTF-8 source text into one Windows ANSI message per heading. ParseMessageSource walks the
 * lines, passing headings to ParseHeading and text lines to AppendAnsi, and holds the open block
 * in current until the next heading or the end of the source sends it through FinishMessage. The
 * attribute index ties the parts together: it is packed from a heading, finds duplicates and gaps
 * through headingLine, and is turned back into words by CombinationName for the errors.
 */
#include "tools/messagecompiler/messagesource.h"

#include "interpretation/attributeindex.h"

#include <array>
#include <cstdint>
#include <optional>

namespace {

// The position of a name is the phase value packed into the attribute index, so the order matters
// to both ParseHeading and CombinationName.
constexpr std::array<std::string_view, 3> PhaseNames = {"Positive", "Critical", "Negative"};

// The characters that Windows ANSI places at 0x80..0x9F; 0 marks unused places.
constexpr std::array<char32_t, 32> AnsiHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The Windows ANSI byte of character c, or nullopt when the set has none.
std::optional<std::uint8_t> AnsiOf(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<std::uint8_t>(c);
    for (std::size_t i = 0; i < AnsiHighControls.size(); ++i) {
        if (AnsiHighControls[i] != 0 && AnsiHighControls[i] == c)
            return static_cast<std::uint8_t>(0x80 + i);
    }
    return std::nullopt;
}

// Appends the UTF-8 line to out in Windows ANSI. False with a reason for a byte
// sequence that is not UTF-8, a control character or a character that the set
// lacks.
bool AppendAnsi(std::string_view line, std::string& out, std::string& reason)
{
    for (std::size_t i = 0; i < line.size();) {
        const auto lead = static_cast<std::uint8_t>(line[i]);
        char32_t c = 0;
        std::size_t length = 1;
        if (lead < 0x80) {
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            c = lead & 0x1F;
            length = 2;
        } else if ((lead & 0xF0) == 0xE0) {
            c = lead & 0x0F;
            length = 3;
        } else if ((lead & 0xF8) == 0xF0) {
            c = lead & 0x07;
            length = 4;
        } else {
            reason = "the text is not UTF-8";
            return false;
        }
        if (i + length > line.size()) {
            reason = "the text is not UTF-8";
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<std::uint8_t>(line[i + k]);
            if ((next & 0xC0) != 0x80) {
                reason = "the text is not UTF-8";
                return false;
            }
            // Each continuation byte adds six bits. The euro sign, E2 82 AC, starts as 2, becomes
            // 0x82 and then 0x20AC, which AnsiOf turns into the single byte 0x80.
            c = (c << 6) | (next & 0x3F);
        }
        i += length;
        if (c == U'\t')
            c = U' ';
        if (c < 0x20 || c == 0x7F) {
            reason = "the text holds a control character";
            return false;
        }
        const auto ansi = AnsiOf(c);
        if (!ansi) {
            reason = "the text holds a character that Windows ANSI lacks";
            return false;
        }
        out += static_cast<char>(*ansi);
    }
    return true;
}

// The attribute index of a heading's inside, "Physical Positive, ..., Intuitional
// Negative", or nullopt.
std::optional<int> ParseHeading(std::string_view inside)
{
    int index = 0;
    for (int cycle = 1; cycle <= CycleTotal; ++cycle) {
        const auto comma = inside.find(',');
        const std::string_view part = Trim(inside.substr(0, comma));
        inside = comma == std::string_view::npos ? std::string_view{} : inside.substr(comma + 1);
        // A comma must follow each part but the last, which must have none, so both a missing part
        // and a trailing comma are refused.
        if ((comma == std::string_view::npos) != (cycle == CycleTotal))
            return std::nullopt;
        const auto space = part.find(' ');
        if (space == std::string_view::npos || part.substr(0, space) != CycleNames[cycle])
            return std::nullopt;
        const std::string_view phase = Trim(part.substr(space + 1));
        int phaseValue = -1;
        for (std::size_t p = 0; p < PhaseNames.size(); ++p) {
            if (phase == PhaseNames[p])
                phaseValue = static_cast<int>(p);
        }
        if (phaseValue < 0)
            return std::nullopt;
        // Each cycle takes two bits, the first cycle the lowest. Positive, Critical, Negative,
        // Positive gives 0 + (1 << 2) + (2 << 4) + 0 = 36.
        index += phaseValue << (2 * (cycle - 1));
    }
    return index;
}

// Two bits can hold 3, but phases end at 2, so an index such as 3 matches no heading. Without this
// test the final check for gaps would demand blocks that cannot be written.
bool IsCombination(int attributeIndex)
{
    for (int cycle = 1; cycle <= CycleTotal; ++cycle) {
        if (static_cast<int>(PhaseInAttributeIndex(attributeIndex, cycle)) > 2)
            return false;
    }
    return true;
}

// Finishes the message being collected: no text is an error, and so is a text
// longer than MaxSourceMessageLength.
bool FinishMessage(SourceMessage& message, SourceError& error)
{
    if (message.Text.empty()) {
        error = {message.Line, "the block [" + CombinationName(message.AttributeIndex) + "] has no text"};
        return false;
    }
    if (message.Text.size() > MaxSourceMessageLength) {
        error = {message.Line, "the message [" + CombinationName(message.AttributeIndex) + "] has " +
                                   std::to_string(message.Text.size()) + " bytes, more than " +
                                   std::to_string(MaxSourceMessageLength)};
        return false;
    }
    return true;
}

} // namespace

std::string CombinationName(int attributeIndex)
{
    std::string name;
    for (int cycle = 1; cycle <= CycleTotal; ++cycle) {
        if (cycle > 1)
            name += ", ";
        name += CycleNames[cycle];
        name += ' ';
        const auto phase = static_cast<std::size_t>(PhaseInAttributeIndex(attributeIndex, cycle));
        name += phase < PhaseNames.size() ? PhaseNames[phase] : std::string_view("?");
    }
    return name;
}

bool ParseMessageSource(std::string_view source, std::vector<SourceMessage>& messages, SourceError& error)
{
    // On failure messages keeps the blocks finished before the error, so its content is complete
    // only when the result is true.
    messages.clear();
    // Holds the line of each index's heading; 0 can mean not seen because lines count from 1.
    std::array<int, AttributeIndexCount> headingLine{};
    std::optional<SourceMessage> current;
    bool paragraphOpen = false; // a line of the current paragraph has been taken
    bool blankSeen = false;     // a blank line since the last text line

    int lineNumber = 0;
    while (!source.empty()) {
        ++lineNumber;
        const auto end = source.find('\n');
        std::string_view line = source.substr(0, end);
        source = end == std::string_view::npos ? std::string_view{} : source.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // The test is made on the untrimmed line, so an indented '#' is text. Skipping here leaves
        // both paragraph flags alone, so a comment between two text lines does not split their
        // paragraph.
        if (!line.empty() && line.front() == '#')
            continue;

        const std::string_view text = Trim(line);
        if (!text.empty() && text.front() == '[') {
            if (text.back() != ']') {
                error = {lineNumber, "a heading must end with ']'"};
                return false;
            }
            // A lone '[' has already failed the test for ']', so text has at least two characters
            // and the subtraction cannot wrap.
            const auto index = ParseHeading(text.substr(1, text.size() - 2));
            if (!index) {
                error = {lineNumber, "a heading names the four cycles in order, each with Positive, Critical "
                                     "or Negative, separated by commas"};
                return false;
            }
            // The previous block is closed before the duplicate check, so if it has no text, that
            // is the error reported.
            if (current) {
                if (!FinishMessage(*current, error))
                    return false;
                messages.push_back(std::move(*current));
                current.reset();
            }
            if (headingLine[static_cast<std::size_t>(*index)] != 0) {
                error = {lineNumber, "[" + CombinationName(*index) + "] was already given on line " +
                                         std::to_string(headingLine[static_cast<std::size_t>(*index)])};
                return false;
            }
            headingLine[static_cast<std::size_t>(*index)] = lineNumber;
            current = SourceMessage{*index, {}, lineNumber};
            paragraphOpen = false;
            blankSeen = false;
            continue;
        }

        if (text.empty()) {
            // Blank lines between a heading and its first text do not count. paragraphOpen then
            // stays true until the next heading, so several blank lines in a row act as one.
            blankSeen = paragraphOpen;
            continue;
        }
        if (!current) {
            error = {lineNumber, "text before the first heading"};
            return false;
        }
        // The separator is written only when more text arrives, so blank lines at the end of a
        // block add nothing. The lines a, b, blank, c give "a b", CR LF CR LF, "c". It bypasses
        // AppendAnsi, which would refuse CR and LF as control characters.
        if (paragraphOpen)
            current->Text += blankSeen ? "\r\n\r\n" : " ";
        std::string reason;
        if (!AppendAnsi(text, current->Text, reason)) {
            error = {lineNumber, reason};
            return false;
        }
        paragraphOpen = true;
        blankSeen = false;
    }
    if (current) {
        if (!FinishMessage(*current, error))
            return false;
        messages.push_back(std::move(*current));
    }

    for (int index = 0; index < AttributeIndexCount; ++index) {
        if (IsCombination(index) && headingLine[static_cast<std::size_t>(index)] == 0) {
            error = {0, "there is no block for [" + CombinationName(index) + "]"};
            return false;
        }
    }
    return true;
}
