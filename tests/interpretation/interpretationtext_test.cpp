/*
 * Checks the text shown for a person's day, from the heading and the message below it to the
 * conversion for display, and the window's place on the screen. ComposeInterpretation takes the
 * message that belongs to the phases of the day and birth date, reads it from the file named in
 * the settings and puts it after the heading in a fixed buffer. Most of its tests write a numbered
 * message file first, so that the result shows which message was read.
 */
#include "interpretation/interpretationplace.h"
#include "interpretation/interpretationtext.h"

#include "app/chartsettings.h"
#include "interpretation/attributeindex.h"
#include "platform/messagebox.h"
#include "tests/interpretation/messagefiletestfiles.h"
#include "tests/support/seamguard.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace {

struct HeadingCase {
    CalendarDate Date;
    std::string Heading;
};

void PrintTo(const HeadingCase& row, std::ostream* out)
{
    *out << row.Date.Year << '-' << row.Date.Month << '-' << row.Date.Day;
}

class InterpretationHeadingTest : public testing::TestWithParam<HeadingCase> {};

TEST_P(InterpretationHeadingTest, NamesWeekdayDayMonthAndYearThenABlankLine)
{
    EXPECT_EQ(InterpretationHeading(DayNumberOf(GetParam().Date)), GetParam().Heading);
}

INSTANTIATE_TEST_SUITE_P(
    Dates, InterpretationHeadingTest,
    testing::Values(HeadingCase{{1993, 1, 1}, "Friday 1 January 1993\r\n\r\n"},
                    HeadingCase{{1993, 9, 29}, "Wednesday 29 September 1993\r\n\r\n"},
                    HeadingCase{{1800, 1, 1}, "Wednesday 1 January 1800\r\n\r\n"},
                    HeadingCase{{2000, 2, 29}, "Tuesday 29 February 2000\r\n\r\n"},
                    HeadingCase{{2800, 12, 31}, "Sunday 31 December 2800\r\n\r\n"}));

class ComposeInterpretationTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Only the path is set here. A test that needs the file writes it first;
        // FailsWhenTheMessageCannotBeRead relies on its absence.
        Settings->MessageFilePath = (Folder / "Ondulor.dat").string();
        // Boxes are answered and counted here, so no window opens and waits for a user.
        BoxAnswerer.Set([this](const MessageBoxCall&) {
            ++Boxes;
            return IDOK;
        });
        BeepListener.Set([](unsigned) {});
    }

    TempFolder Folder;
    std::unique_ptr<ChartSettings> Settings = std::make_unique<ChartSettings>();
    int Boxes = 0;
    MessageBoxAnswerer BoxAnswerer;
    MessageBeepListener BeepListener;
};

TEST_F(ComposeInterpretationTest, OnTheBirthDateEveryCycleIsCritical)
{
    WriteBytes(Settings->MessageFilePath, NumberedMessageFile());
    const DayNumber birth = DayNumberOf(1960, 5, 17);
    InterpretationBuffer buffer{};
    ASSERT_TRUE(ComposeInterpretation(*Settings, nullptr, birth, birth, buffer));
    // 85 is 64 + 16 + 4 + 1, the value 1 in each of four two-bit places, as all the cycles share
    // one phase on the day of birth.
    EXPECT_EQ(std::string(buffer.data()), InterpretationHeading(birth) + NumberedMessage(85));
}

TEST_F(ComposeInterpretationTest, EveryDayTakesTheMessageOfAllFourPhases)
{
    // Over 40 days the Intuitional phase changes while the others do not always,
    // so a message chosen without it would show here.
    WriteBytes(Settings->MessageFilePath, NumberedMessageFile());
    const DayNumber birth = DayNumberOf(1971, 3, 2);
    const DayNumber first = DayNumberOf(1993, 1, 1);
    for (DayNumber day = first; day < first + 40; ++day) {
        InterpretationBuffer buffer{};
        ASSERT_TRUE(ComposeInterpretation(*Settings, nullptr, day, birth, buffer));
        // The index is worked out with the program's own functions, so this checks that the right
        // message is joined to the heading, not the phases themselves.
        EXPECT_EQ(std::string(buffer.data()),
                  InterpretationHeading(day) + NumberedMessage(AttributeIndexOf(CyclePhases(day, birth))));
    }
}

TEST_F(ComposeInterpretationTest, LongestHeadingLeavesTheRestOfTheBufferForTheMessage)
{
    const std::string longMessage(5000, 'x');
    std::vector<std::uint8_t> file = FileWithIndex({}, 1024);
    std::vector<TestEntry> entries;
    // All 256 indexes point to the same text, so the phases of the chosen dates do not matter.
    for (int k = 0; k < 256; ++k)
        entries.push_back({k, 1024, static_cast<std::uint16_t>(longMessage.size())});
    file = FileWithIndex(entries, 1024);
    PutMessage(file, 1024, longMessage);
    WriteBytes(Settings->MessageFilePath, file);

    const DayNumber day = DayNumberOf(1993, 9, 29);
    // Wednesday and September are the longest names and 29 has two digits: 27 characters and two
    // line breaks of 2 make 31.
    ASSERT_EQ(InterpretationHeading(day).size(), 31u);
    InterpretationBuffer buffer{};
    ASSERT_TRUE(ComposeInterpretation(*Settings, nullptr, day, DayNumberOf(1950, 1, 1), buffer));
    const std::string text(buffer.data());
    // The buffer's last byte is kept for the zero, so 4095 - 31 = 4064 characters of the 5000
    // remain and the rest is cut off.
    EXPECT_EQ(text.size(), 4095u);
    EXPECT_EQ(text, InterpretationHeading(day) + std::string(4095 - 31, 'x'));
    EXPECT_EQ(buffer[4095], '\0');
}

TEST_F(ComposeInterpretationTest, FailsWhenTheMessageCannotBeRead)
{
    InterpretationBuffer buffer{};
    EXPECT_FALSE(ComposeInterpretation(*Settings, nullptr, 727564, 700000, buffer));
    EXPECT_EQ(Boxes, 1);
}

struct DisplayCase {
    const char* Name;
    std::string Ansi;
    std::string Utf8;
};

void PrintTo(const DisplayCase& row, std::ostream* out) { *out << row.Name; }

class InterpretationDisplayTextTest : public testing::TestWithParam<DisplayCase> {};

TEST_P(InterpretationDisplayTextTest, TurnsAnsiIntoUtf8WithOneNewlinePerLineBreak)
{
    EXPECT_EQ(InterpretationDisplayText(GetParam().Ansi), GetParam().Utf8);
}

// A return followed by a line feed counts as one break; in the opposite order they count as two.
// Byte 0x81 has no character in Windows code page 1252 and becomes U+FFFD. The length 5 keeps the
// zero inside the string, which the literal alone would end at.
INSTANTIATE_TEST_SUITE_P(
    Rows, InterpretationDisplayTextTest,
    testing::Values(DisplayCase{"CrLf", "one\r\n\r\ntwo", "one\n\ntwo"},
                    DisplayCase{"LoneCrAndLf", "a\rb\nc", "a\nb\nc"},
                    DisplayCase{"LfCrIsTwoBreaks", "a\n\rb", "a\n\nb"},
                    DisplayCase{"Latin1Letters", "caf\xE9 \xFC", "caf\xC3\xA9 \xC3\xBC"},
                    DisplayCase{"AnsiPunctuation", "\x80 \x93\x94 \x97", "\xE2\x82\xAC \xE2\x80\x9C\xE2\x80\x9D \xE2\x80\x94"},
                    DisplayCase{"UnusedAnsiPlace", "\x81", "\xEF\xBF\xBD"},
                    DisplayCase{"StopsAtZero", std::string("ab\0cd", 5), "ab"}),
    [](const testing::TestParamInfo<DisplayCase>& info) { return std::string(info.param.Name); });

struct PlaceCase {
    int ScreenWidth;
    int ScreenHeight;
    Rect Place; // left, top, right, bottom
};

void PrintTo(const PlaceCase& row, std::ostream* out) { *out << row.ScreenWidth << 'x' << row.ScreenHeight; }

class InterpretationPlaceTest : public testing::TestWithParam<PlaceCase> {};

TEST_P(InterpretationPlaceTest, ThirdOfTheScreenWideHalfHighFourNinthsAcrossAThirdDown)
{
    EXPECT_EQ(InterpretationPlaceOn(GetParam().ScreenWidth, GetParam().ScreenHeight), GetParam().Place);
}

// Rounding happens in steps: a width of 1024 gives 1024 / 3 = 341 and a left edge of 341 * 4 / 3 =
// 454, where 1024 * 4 / 9 in one step would give 455.
INSTANTIATE_TEST_SUITE_P(Screens, InterpretationPlaceTest,
                         testing::Values(PlaceCase{640, 480, {284, 160, 284 + 213, 160 + 240}},
                                         PlaceCase{1280, 800, {568, 266, 568 + 426, 266 + 400}},
                                         PlaceCase{1024, 768, {454, 256, 454 + 341, 256 + 384}},
                                         PlaceCase{0, 0, {0, 0, 0, 0}}));

} // namespace
