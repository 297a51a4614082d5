/*
 * Checks the calendar text at three levels: the escaping of single values, the folding of long
 * lines, and a whole calendar compared line by line. CrLfLines splits the output and fails the
 * test where a line ending is missing, and Unfold joins the pieces again, so folding can be
 * checked by a round trip.
 */
#include "model/icalendar.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// The lines of a text that ends every line in CR LF; a line without it fails.
std::vector<std::string> CrLfLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << "a line without CR LF: " << text.substr(start);
            // Must leave the loop here: end + 2 would wrap round to 1 and the search could go on
            // for ever.
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Joins folded lines again, as a reader of the file does.
std::string Unfold(const std::vector<std::string>& lines)
{
    std::string text;
    // A line that begins with a space continues the one before and loses that space: "SUMMARY:ab"
    // and " cd" give "SUMMARY:abcd". The test for empty comes first because front needs a
    // character.
    for (const std::string& line : lines)
        text += line.empty() || line.front() != ' ' ? (text.empty() ? "" : "\n") + line : line.substr(1);
    return text;
}

TEST(CalendarTextTest, EscapesTheCharactersThatCarryMeaning)
{
    const struct {
        std::string In;
        std::string Out;
    } cases[] = {
        {"Ann Smith", "Ann Smith"},
        {"Smith, Ann; née Jones", "Smith\\, Ann\\; née Jones"},
        {"C:\\ONDULOR", "C:\\\\ONDULOR"},
        {"one\ntwo", "one\\ntwo"},
        {"one\r\ntwo", "one\\ntwo"},
        {"a:b\"c", "a:b\"c"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapeCalendarText(c.In), c.Out) << c.In;
}

TEST(CalendarTextTest, FoldsLongLinesAt75OctetsWithoutCuttingACharacter)
{
    const std::string ascii = "DESCRIPTION:" + std::string(200, 'x');
    // Eight octets, then pairs: 75 leaves room for 67, an odd number, so the first cut has to come
    // at 74 to keep a character whole.
    std::string accented = "SUMMARY:";
    for (int i = 0; i < 80; ++i)
        accented += "é"; // two octets each
    for (const std::string& line : {ascii, accented, std::string("SHORT:line")}) {
        const std::vector<std::string> parts = CrLfLines(FoldCalendarLine(line));
        ASSERT_FALSE(parts.empty());
        for (std::size_t i = 0; i < parts.size(); ++i) {
            EXPECT_LE(parts[i].size(), 75u) << line;
            if (i > 0) {
                EXPECT_EQ(parts[i].front(), ' ');
                // A continuation never starts inside a UTF-8 character.
                EXPECT_NE(static_cast<unsigned char>(parts[i][1]) & 0xC0, 0x80);
            }
        }
        EXPECT_EQ(Unfold(parts), line);
    }
    // A full 75 shows that the line is not folded earlier than it needs to be.
    EXPECT_EQ(CrLfLines(FoldCalendarLine(ascii)).front().size(), 75u);
}

TEST(CalendarTextTest, WritesAllDayEventsEndingOnTheNextDay)
{
    // The last days of February and of the year make the end date cross into a new month,
    // 20000301, and a new year, 20010101.
    const std::vector<AllDayEvent> events = {
        {"first@test", DayNumberOf(2000, 2, 29), "Physical critical day", "Ann\nPhysical 0 % Critical"},
        {"second@test", DayNumberOf(2000, 12, 31), "Double critical day: Physical and Emotional", "x"},
    };
    // Single digits in the moment test the padding: 5, 6, 7 must come out as 050607.
    const std::string text = CalendarText("Ann, critical days", events, UtcMoment{2027, 1, 2, 5, 6, 7});
    const std::vector<std::string> lines = CrLfLines(text);
    const std::vector<std::string> expected = {
        "BEGIN:VCALENDAR",
        "VERSION:2.0",
        "PRODID:-//Ondulor//Critical Days//EN",
        "CALSCALE:GREGORIAN",
        "METHOD:PUBLISH",
        "X-WR-CALNAME:Ann\\, critical days",
        "BEGIN:VEVENT",
        "UID:first@test",
        "DTSTAMP:20270102T050607Z",
        "DTSTART;VALUE=DATE:20000229",
        "DTEND;VALUE=DATE:20000301",
        "SUMMARY:Physical critical day",
        "DESCRIPTION:Ann\\nPhysical 0 % Critical",
        "TRANSP:TRANSPARENT",
        "END:VEVENT",
        "BEGIN:VEVENT",
        "UID:second@test",
        "DTSTAMP:20270102T050607Z",
        "DTSTART;VALUE=DATE:20001231",
        "DTEND;VALUE=DATE:20010101",
        "SUMMARY:Double critical day: Physical and Emotional",
        "DESCRIPTION:x",
        "TRANSP:TRANSPARENT",
        "END:VEVENT",
        "END:VCALENDAR",
    };
    EXPECT_EQ(lines, expected);
}

} // namespace
