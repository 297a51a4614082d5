/*
 * Composes a day's interpretation as zero-terminated single-byte text and converts it to UTF-8 as
 * a separate step for display. The heading goes into the buffer first, and ReadMessage gets the
 * space behind it.
 */
#include "interpretation/interpretationtext.h"

#include "app/chartsettings.h"
#include "interpretation/readmessage.h"
#include "model/cycles.h"
#include "platform/utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>

std::string InterpretationHeading(DayNumber day)
{
    const CalendarDate date = DateOfDayNumber(day);
    std::string heading(WeekdayNames[static_cast<std::size_t>(WeekdayOf(day))]);
    heading += ' ';
    heading += std::to_string(date.Day);
    heading += ' ';
    heading += MonthNames[date.Month];
    heading += ' ';
    heading += std::to_string(date.Year);
    heading += "\r\n\r\n";
    return heading;
}

bool ComposeInterpretation(ChartSettings& settings, QWidget* owner, DayNumber day, DayNumber birth,
                           InterpretationBuffer& buffer)
{
    // The longest heading has 31 characters, far below the buffer; the cut only
    // keeps a wrong date from ever writing past it.
    const std::string heading = InterpretationHeading(day);
    const std::size_t headingLength = std::min(heading.size(), InterpretationBufferSize - 1);
    std::memcpy(buffer.data(), heading.data(), headingLength);
    buffer[headingLength] = '\0';
    // Starts at the heading's zero byte, so the message overwrites it and the two join into one
    // text. "Friday 1 January 1993" and its two line breaks take 25 bytes, leaving 4071 with the
    // final zero.
    const std::span<char> rest(buffer.data() + headingLength, InterpretationBufferSize - headingLength);
    return ReadMessage(settings, owner, CyclePhases(day, birth), rest);
}

std::string InterpretationDisplayText(std::string_view ansiText)
{
    std::string out;
    // An eighth extra allows for characters that need several bytes in UTF-8; the string still
    // grows if that is too little.
    out.reserve(ansiText.size() + ansiText.size() / 8);
    for (std::size_t i = 0; i < ansiText.size(); ++i) {
        const auto byte = static_cast<std::uint8_t>(ansiText[i]);
        if (byte == 0)
            break;
        if (byte == '\r') {
            // Skips the LF of a CR LF pair, so that the pair gives one line break and not two.
            if (i + 1 < ansiText.size() && ansiText[i + 1] == '\n')
                ++i;
            out += '\n';
        } else {
            AppendAnsiCharacter(out, byte);
        }
    }
    return out;
}
