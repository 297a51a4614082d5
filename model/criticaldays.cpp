/*
 * Tests every day of a span with CyclePhases and turns those with a Critical cycle into all-day
 * calendar events. CriticalDayEvents drives the work: it digests the person once, takes the days
 * from FindCriticalDays, then builds each event's id, title and description. No state is kept
 * between calls, so equal arguments give equal ids and texts.
 */
#include "model/criticaldays.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>

namespace {

// Words for two, three and four cycles critical on one day.
constexpr std::array<std::string_view, CycleTotal + 1> TogetherWords = {"", "", "Double", "Triple", "Quadruple"};

// FNV-1a, 64 bits: a short, stable digest of the person for the events' ids.
std::uint64_t PersonDigest(std::string_view name, DayNumber birth)
{
    std::uint64_t hash = 14695981039346656037ULL;
    auto mix = [&hash](unsigned char byte) {
        hash ^= byte;
        hash *= 1099511628211ULL;
    };
    for (const char c : name)
        mix(static_cast<unsigned char>(c));
    // Marks the end of the name. Dropping or moving this byte changes every id, and a repeated
    // import would then add the events a second time.
    mix(0);
    // Shifting takes the birth date from its lowest byte up, so the digest does not depend on the
    // machine's byte order.
    for (int shift = 0; shift < 32; shift += 8)
        mix(static_cast<unsigned char>((static_cast<std::uint32_t>(birth) >> shift) & 0xFF));
    return hash;
}

std::string EventUid(DayNumber day, std::uint64_t person)
{
    const CalendarDate date = DateOfDayNumber(day);
    char text[80];
    std::snprintf(text, sizeof text, "%04u%02u%02u-%016llx@critical-days.ondulor", static_cast<unsigned>(date.Year),
                  static_cast<unsigned>(date.Month), static_cast<unsigned>(date.Day),
                  static_cast<unsigned long long>(person));
    return text;
}

std::string CycleList(const std::vector<int>& cycles)
{
    std::string text;
    for (std::size_t i = 0; i < cycles.size(); ++i) {
        if (i > 0)
            text += i + 1 == cycles.size() ? " and " : ", ";
        text += CycleNames[cycles[i]];
    }
    return text;
}

} // namespace

std::vector<CriticalDay> FindCriticalDays(DayNumber first, DayNumber end, DayNumber birth, int cycleCount)
{
    // Keeps n within the one-based phase table; a count of 0 or less finds no days.
    const int shown = std::clamp(cycleCount, 0, CycleTotal);
    std::vector<CriticalDay> days;
    for (DayNumber day = first; day < end; ++day) {
        const DayPhases phases = CyclePhases(day, birth);
        CriticalDay critical{day, {}};
        for (int n = 1; n <= shown; ++n) {
            if (phases[n] == CyclePhase::Critical)
                critical.Cycles.push_back(n);
        }
        if (!critical.Cycles.empty())
            days.push_back(std::move(critical));
    }
    return days;
}

DayNumber TwelveMonthsAfter(DayNumber day)
{
    const CalendarDate date = DateOfDayNumber(day);
    // DayNumberOf adds the day unchecked: 29 February 1992 becomes day 31 + 29 = 60 of 1993, which
    // is 1 March.
    return DayNumberOf(static_cast<std::uint16_t>(date.Year + 1), date.Month, date.Day);
}

std::string CriticalDayTitle(const CriticalDay& day)
{
    if (day.Cycles.size() == 1)
        return std::string(CycleNames[day.Cycles.front()]) + " critical day";
    // The count indexes TogetherWords, so it is held to the table's last entry, 4.
    const std::size_t count = std::min<std::size_t>(day.Cycles.size(), CycleTotal);
    return std::string(TogetherWords[count]) + " critical day: " + CycleList(day.Cycles);
}

std::vector<AllDayEvent> CriticalDayEvents(std::string_view name, DayNumber birth, DayNumber first, int cycleCount,
                                           const WaveTableArray& table)
{
    const std::uint64_t person = PersonDigest(name, birth);
    const int shown = std::clamp(cycleCount, 0, CycleTotal);
    std::vector<AllDayEvent> events;
    for (const CriticalDay& day : FindCriticalDays(first, TwelveMonthsAfter(first), birth, cycleCount)) {
        const DayValues values = CycleValues(day.Day, birth, table);
        std::string description(name);
        // Lists every shown cycle, not just the critical ones; the line breaks stay raw here and
        // are escaped by CalendarText.
        for (int n = 1; n <= shown; ++n)
            description += '\n' + CycleValueLine(n, values[n]);
        events.push_back(AllDayEvent{EventUid(day.Day, person), day.Day, CriticalDayTitle(day), description});
    }
    return events;
}
