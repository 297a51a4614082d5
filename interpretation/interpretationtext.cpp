#include "interpretation/interpretationtext.h"

#include "app/chartsettings.h"
#include "interpretation/readmessage.h"
#include "model/cycles.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>

namespace {

// The characters that Windows ANSI places at 0x80..0x9F, where Latin-1 has control
// codes; 0 marks the five unused places, which are shown as U+FFFD.
constexpr std::array<char32_t, 32> AnsiHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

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

} // namespace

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
    const std::span<char> rest(buffer.data() + headingLength, InterpretationBufferSize - headingLength);
    return ReadMessage(settings, owner, CyclePhases(day, birth), rest);
}

std::string InterpretationDisplayText(std::string_view ansiText)
{
    std::string out;
    out.reserve(ansiText.size() + ansiText.size() / 8);
    for (std::size_t i = 0; i < ansiText.size(); ++i) {
        const auto byte = static_cast<std::uint8_t>(ansiText[i]);
        if (byte == 0)
            break;
        if (byte == '\r') {
            if (i + 1 < ansiText.size() && ansiText[i + 1] == '\n')
                ++i;
            out += '\n';
        } else if (byte >= 0x80 && byte < 0xA0) {
            const char32_t c = AnsiHighControls[byte - 0x80];
            AppendUtf8(out, c != 0 ? c : U'\uFFFD');
        } else {
            AppendUtf8(out, byte);
        }
    }
    return out;
}
