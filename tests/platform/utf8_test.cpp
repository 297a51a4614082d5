#include "platform/utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8Prefix, CutsWholeCharactersOnly)
{
    struct Case {
        std::string Text;
        std::size_t Limit;
        std::string Expected;
    };
    const Case cases[] = {
        {"abcdef", 3, "abc"},
        {"ab", 5, "ab"},
        {"J\xC3\xBCrgen", 2, "J\xC3\xBC"},      // Jürgen: the ü is one character
        {"\xE6\x97\xA5\xE6\x9C\xAC", 1, "\xE6\x97\xA5"},
        {"\xC3", 1, "\xC3"},                     // a broken sequence counts byte by byte
        {"\xC3" "a", 1, "\xC3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8Prefix(c.Text, c.Limit), c.Expected) << c.Text;
    EXPECT_EQ(Utf8Length("J\xC3\xBCrgen"), 6u);
}

} // namespace
