#include "platform/utf8.h"

#include <array>

namespace {

// The characters of the bytes 0x80..0x9F in Windows-1252; 0 where it has none.
constexpr std::array<char32_t, 32> AnsiHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Writes at most three bytes, so c must be below 0x10000, as the table's values and U+FFFD are.
// 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The length of the well-formed sequence at text[i], or 0 when there is none.
std::size_t StrictCharacterLength(std::string_view text, std::size_t i)
{
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const unsigned lead = at(0);
    if (lead < 0x80)
        return 1;
    // The range of the second byte is narrowed where the lead alone would allow
    // an overlong form, a surrogate or a character beyond U+10FFFF.
    std::size_t length = 0;
    unsigned low = 0x80;
    unsigned high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After 0xE0, a second byte below 0xA0 would encode a value under 0x800, which fits in two
        // bytes; after 0xED, one above 0x9F would give a surrogate.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The size is tested first, so that at(1) does not read past the end of a truncated sequence.
    if (i + length > text.size() || at(1) < low || at(1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k)
        if ((at(k) & 0xC0) != 0x80)
            return 0;
    return length;
}

// Length in bytes of the character that starts at text[i].
std::size_t CharacterLength(std::string_view text, std::size_t i)
{
    // Looser than StrictCharacterLength, as the second byte's range is not narrowed: ED A0 80 is
    // one character here, yet IsValidUtf8 rejects it.
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    if (i + length > text.size())
        return 1;
    for (std::size_t k = 1; k < length; ++k) {
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
            return 1;
    }
    return length;
}

} // namespace

std::string Utf8Prefix(std::string_view text, std::size_t maxChars)
{
    // Every character takes a byte at least: a text of no more bytes than the
    // characters allowed is whole, as nearly every profile value is.
    if (text.size() <= maxChars)
        return std::string(text);
    std::size_t i = 0;
    for (std::size_t count = 0; i < text.size() && count < maxChars; ++count)
        i += CharacterLength(text, i);
    return std::string(text.substr(0, i));
}

std::size_t Utf8Length(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count)
        i += CharacterLength(text, i);
    return count;
}

bool IsValidUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = StrictCharacterLength(text, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

void AppendAnsiCharacter(std::string& out, unsigned char byte)
{
    char32_t character = byte;
    // Outside 0x80..0x9F a Windows-1252 byte has the same number as its Unicode character, so only
    // these 32 need the table.
    if (byte >= 0x80 && byte <= 0x9F)
        character = AnsiHighControls[byte - 0x80] != 0 ? AnsiHighControls[byte - 0x80] : U'\uFFFD';
    AppendUtf8(out, character);
}

std::string Utf8FromAnsiFallback(std::string_view text)
{
    if (IsValidUtf8(text))
        return std::string(text);
    std::string out;
    for (const char c : text)
        AppendAnsiCharacter(out, static_cast<unsigned char>(c));
    return out;
}
