#include "platform/utf8.h"

namespace {

// Length in bytes of the character that starts at text[i].
std::size_t CharacterLength(std::string_view text, std::size_t i)
{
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
