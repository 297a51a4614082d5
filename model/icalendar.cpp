/*
 * Builds the calendar in memory as one string. CalendarText fixes the order of the lines, and
 * AddLine joins each name and value and sends them through FoldCalendarLine, which also supplies
 * the line ending. Free text is escaped before it reaches AddLine, because the added backslashes
 * count towards the folding limit.
 */
#include "model/icalendar.h"

#include <cstdio>

namespace {

// The longest line, in octets without its CR LF, before it must be folded.
constexpr std::size_t LineOctets = 75;

// A continuation line starts with one blank, which counts towards its 75 octets.
constexpr std::size_t ContinuationOctets = LineOctets - 1;

bool IsContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The length of the longest start of text of at most limit octets that does not
// cut a UTF-8 character.
std::size_t WholeCharacters(std::string_view text, std::size_t limit)
{
    if (text.size() <= limit)
        return text.size();
    std::size_t length = limit;
    // text[length] is the first byte left out; if it continues a character, the cut moves back.
    // With a two-byte character at 74 and 75, a limit of 75 becomes 74.
    while (length > 0 && IsContinuationByte(text[length]))
        --length;
    // Zero would mean no progress and an endless loop in FoldCalendarLine, so a long run of
    // continuation bytes is cut at the limit instead.
    return length > 0 ? length : limit;
}

std::string DateValue(DayNumber day)
{
    const CalendarDate date = DateOfDayNumber(day);
    char text[16];
    std::snprintf(text, sizeof text, "%04u%02u%02u", static_cast<unsigned>(date.Year),
                  static_cast<unsigned>(date.Month), static_cast<unsigned>(date.Day));
    return text;
}

std::string StampValue(const UtcMoment& moment)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", moment.Year, moment.Month, moment.Day,
                  moment.Hour, moment.Minute, moment.Second);
    return text;
}

void AddLine(std::string& out, std::string_view name, std::string_view value)
{
    std::string line(name);
    line += ':';
    line += value;
    out += FoldCalendarLine(line);
}

} // namespace

std::string EscapeCalendarText(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    // A single pass over the input, so the backslashes added here are not escaped again.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
        case '\\': escaped += "\\\\"; break;
        case ';': escaped += "\\;"; break;
        case ',': escaped += "\\,"; break;
        case '\n': escaped += "\\n"; break;
        case '\r':
            if (i + 1 < text.size() && text[i + 1] == '\n')
                break; // the newline that follows is escaped
            // A CR standing alone counts as a line break of its own.
            escaped += "\\n";
            break;
        default: escaped += c; break;
        }
    }
    return escaped;
}

std::string FoldCalendarLine(std::string_view line)
{
    std::string folded;
    std::size_t limit = LineOctets;
    bool first = true;
    // The body runs at least once, so an empty line still gets its CR LF. A line of 160 ASCII
    // octets is split into 75, 74 and 11.
    do {
        const std::size_t length = WholeCharacters(line, limit);
        if (!first)
            folded += ' ';
        folded.append(line.substr(0, length));
        folded += "\r\n";
        line.remove_prefix(length);
        limit = ContinuationOctets;
        first = false;
    } while (!line.empty());
    return folded;
}

std::string CalendarText(std::string_view calendarName, const std::vector<AllDayEvent>& events,
                         const UtcMoment& stamp)
{
    std::string out;
    AddLine(out, "BEGIN", "VCALENDAR");
    AddLine(out, "VERSION", "2.0");
    AddLine(out, "PRODID", "-//Ondulor//Critical Days//EN");
    AddLine(out, "CALSCALE", "GREGORIAN");
    AddLine(out, "METHOD", "PUBLISH");
    AddLine(out, "X-WR-CALNAME", EscapeCalendarText(calendarName));
    // Formatted once, so all events of one export carry the same stamp.
    const std::string stampValue = StampValue(stamp);
    for (const AllDayEvent& event : events) {
        AddLine(out, "BEGIN", "VEVENT");
        AddLine(out, "UID", EscapeCalendarText(event.Uid));
        AddLine(out, "DTSTAMP", stampValue);
        // The parameter travels as part of the name, since AddLine puts the colon directly after
        // it.
        AddLine(out, "DTSTART;VALUE=DATE", DateValue(event.Day));
        // The end date is exclusive, so the following day makes the event last exactly one day.
        AddLine(out, "DTEND;VALUE=DATE", DateValue(event.Day + 1));
        AddLine(out, "SUMMARY", EscapeCalendarText(event.Summary));
        AddLine(out, "DESCRIPTION", EscapeCalendarText(event.Description));
        // A day to be aware of, not one taken up.
        AddLine(out, "TRANSP", "TRANSPARENT");
        AddLine(out, "END", "VEVENT");
    }
    AddLine(out, "END", "VCALENDAR");
    return out;
}
