/*
 * Checks the parser that turns the message source text into messages with an attribute index, a
 * text and a line number. Most tests start from a generated source with a block for each valid
 * combination, because the parser also refuses a source that lacks one, and then vary a part of
 * it. The error rows at the end pair a faulty source with the line and a piece of the wording that
 * the parser must report.
 */
#include "tools/messagecompiler/messagesource.h"

#include "interpretation/attributeindex.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// A complete source with the given text in every block, and extra placed before
// the first block.
std::string CompleteSource(const std::string& extra = {}, const std::string& body = "Some text.")
{
    std::string source = extra;
    for (int k = 0; k < AttributeIndexCount; ++k) {
        // An index holds four phases of two bits each, and a field of 3 names no phase. Index 85
        // is 01 01 01 01 and stays; index 3 is dropped. Three phases for four cycles leave 3 * 3 *
        // 3 * 3 = 81 blocks.
        if ((k & 3) == 3 || ((k >> 2) & 3) == 3 || ((k >> 4) & 3) == 3 || ((k >> 6) & 3) == 3)
            continue;
        // The number behind the body makes each text different, so a text filed under the wrong
        // index shows.
        source += "[" + CombinationName(k) + "]\n" + body + " " + std::to_string(k) + "\n\n";
    }
    return source;
}

// The result points into the vector, so it holds only while the vector is unchanged; it is null
// when no message has the index.
const SourceMessage* Find(const std::vector<SourceMessage>& messages, int attributeIndex)
{
    for (const SourceMessage& message : messages) {
        if (message.AttributeIndex == attributeIndex)
            return &message;
    }
    return nullptr;
}

TEST(MessageSourceTest, CombinationNamesListTheCyclesInOrder)
{
    EXPECT_EQ(CombinationName(AttributeIndexOf(CyclePhase::Negative, CyclePhase::Positive, CyclePhase::Critical,
                                               CyclePhase::Negative)),
              "Physical Negative, Emotional Positive, Intellectual Critical, Intuitional Negative");
}

TEST(MessageSourceTest, ReadsEveryBlockUnderItsAttributeIndex)
{
    std::vector<SourceMessage> messages;
    SourceError error;
    ASSERT_TRUE(ParseMessageSource(CompleteSource("# a comment\n\n"), messages, error)) << error.Text;
    ASSERT_EQ(messages.size(), 81u);
    const SourceMessage* allCritical = Find(messages, 85);
    ASSERT_NE(allCritical, nullptr);
    EXPECT_EQ(allCritical->Text, "Some text. 85");
    EXPECT_EQ(messages.front().Line, 3);
}

TEST(MessageSourceTest, JoinsParagraphLinesAndSeparatesParagraphsWithABlankCrLfLine)
{
    std::string source = CompleteSource();
    // This must match what CompleteSource writes for index 0 to the letter, or the search below
    // finds nothing.
    const std::string heading = "[" + CombinationName(0) + "]\nSome text. 0\n";
    const auto at = source.find(heading);
    ASSERT_NE(at, std::string::npos);
    source.replace(at, heading.size(),
                   "[" + CombinationName(0) + "]\r\n  First line\r\n\tsecond line  \r\n\r\n\r\n# note\nNext.\n");
    std::vector<SourceMessage> messages;
    SourceError error;
    ASSERT_TRUE(ParseMessageSource(source, messages, error)) << error.Text;
    // Leading and trailing blanks go, and a single line break becomes one space. The two blank
    // lines and the note collapse into one paragraph break.
    EXPECT_EQ(Find(messages, 0)->Text, "First line second line\r\n\r\nNext.");
}

TEST(MessageSourceTest, TurnsUtf8IntoWindowsAnsi)
{
    std::vector<SourceMessage> messages;
    SourceError error;
    ASSERT_TRUE(ParseMessageSource(CompleteSource({}, "caf\xC3\xA9 \xE2\x80\x94 \xE2\x82\xAC \xE2\x80\x99"), messages,
                                   error))
        << error.Text;
    // Four characters of two or three UTF-8 bytes become one byte each: E9, 97, 80 and 92. The
    // final 0 is the index that CompleteSource appends.
    EXPECT_EQ(Find(messages, 0)->Text, "caf\xE9 \x97 \x80 \x92 0");
}

struct ErrorCase {
    const char* Name;
    std::string Source;
    // The line the parser must name; 0 when the fault belongs to no line, as with an empty source.
    int Line;
    std::string Fragment;
};

void PrintTo(const ErrorCase& row, std::ostream* out) { *out << row.Name; }

class MessageSourceErrorTest : public testing::TestWithParam<ErrorCase> {};

TEST_P(MessageSourceErrorTest, NamesTheLineAndTheFault)
{
    std::vector<SourceMessage> messages;
    SourceError error;
    EXPECT_FALSE(ParseMessageSource(GetParam().Source, messages, error));
    EXPECT_EQ(error.Line, GetParam().Line);
    EXPECT_NE(error.Text.find(GetParam().Fragment), std::string::npos) << error.Text;
}

const std::string FirstHeading = "[" + CombinationName(0) + "]\n";

INSTANTIATE_TEST_SUITE_P(
    Rows, MessageSourceErrorTest,
    testing::Values(
        ErrorCase{"Empty", "", 0, "no block for [Physical Positive, Emotional Positive"},
        ErrorCase{"TextBeforeTheFirstHeading", "stray\n" + CompleteSource(), 1, "before the first heading"},
        ErrorCase{"UnclosedHeading", "[Physical Positive\n", 1, "must end with ']'"},
        ErrorCase{"CyclesOutOfOrder",
                  "[Emotional Positive, Physical Positive, Intellectual Positive, Intuitional Positive]\n", 1,
                  "in order"},
        ErrorCase{"UnknownPhase",
                  "[Physical High, Emotional Positive, Intellectual Positive, Intuitional Positive]\n", 1,
                  "in order"},
        ErrorCase{"ThreeCycles", "[Physical Positive, Emotional Positive, Intellectual Positive]\n", 1, "in order"},
        ErrorCase{"FiveCycles",
                  "[Physical Positive, Emotional Positive, Intellectual Positive, Intuitional Positive, "
                  "Physical Positive]\n",
                  1, "in order"},
        ErrorCase{"Duplicate", FirstHeading + "a\n" + FirstHeading + "b\n", 3, "already given on line 1"},
        ErrorCase{"EmptyBlock", FirstHeading + "\n# nothing\n" + CompleteSource(), 1, "has no text"},
        ErrorCase{"NotUtf8", FirstHeading + "caf\xE9\n", 2, "not UTF-8"},
        ErrorCase{"CutUtf8", FirstHeading + "caf\xC3", 2, "not UTF-8"},
        ErrorCase{"ControlCharacter", FirstHeading + "bell\x07\n", 2, "control character"},
        ErrorCase{"NotInAnsi", FirstHeading + "\xE2\x86\x92 arrow\n", 2, "Windows ANSI lacks"},
        ErrorCase{"TooLong", FirstHeading + std::string(MaxSourceMessageLength + 1, 'x') + "\n", 1,
                  "more than 1536"}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.Name); });

} // namespace
