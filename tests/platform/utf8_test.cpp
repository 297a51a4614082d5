/*
 * Runs the UTF-8 helpers over tables of byte strings: cutting and counting go by characters, not
 * bytes, and text that is not valid UTF-8 is converted as a whole from Windows-1252.
 */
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
    // Seven bytes but six characters, as the ü takes two.
    EXPECT_EQ(Utf8Length("J\xC3\xBCrgen"), 6u);
}

TEST(Utf8FromAnsiFallback, KeepsUtf8AndReadsAnythingElseAsWindowsText)
{
    struct Case {
        std::string Text;
        bool Valid;
        std::string Expected;
    };
    // One bad sequence makes every byte be read singly: E6 97 gives æ and a long dash. 81 has no
    // character in Windows-1252 and becomes U+FFFD.
    const Case cases[] = {
        {"J\xC3\xBCrgen \xF0\x9F\x98\x80", true, "J\xC3\xBCrgen \xF0\x9F\x98\x80"},
        {"J\xFCrgen", false, "J\xC3\xBCrgen"},
        {"\x80\x81\x9F", false, "\xE2\x82\xAC\xEF\xBF\xBD\xC5\xB8"},
        {"\xC0\xAF", false, "\xC3\x80\xC2\xAF"},         // an overlong "/"
        {"\xED\xA0\x80", false, "\xC3\xAD\xC2\xA0\xE2\x82\xAC"}, // a surrogate
        {"\xF4\x90\x80\x80", false, "\xC3\xB4\xEF\xBF\xBD\xE2\x82\xAC\xE2\x82\xAC"}, // beyond U+10FFFF
        {"\xE6\x97", false, "\xC3\xA6\xE2\x80\x94"},     // cut short
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsValidUtf8(c.Text), c.Valid) << c.Text;
        EXPECT_EQ(Utf8FromAnsiFallback(c.Text), c.Expected) << c.Text;
        // Whatever the input, the result has to pass the validity check itself.
        EXPECT_TRUE(IsValidUtf8(Utf8FromAnsiFallback(c.Text))) << c.Text;
    }
}

} // namespace
