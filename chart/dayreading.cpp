/*
 * Puts one day into words: DayReading starts with the date and adds a line for each cycle that
 * DayReadingCycles returns.
 */
#include "chart/dayreading.h"

#include <algorithm>

std::string DayReadingDate(DayNumber day)
{
    const CalendarDate date = DateOfDayNumber(day);
    return std::string(WeekdayNames[static_cast<std::size_t>(WeekdayOf(day))]) + ' ' + std::to_string(date.Day) +
           ' ' + std::string(MonthNames[date.Month]) + ' ' + std::to_string(date.Year);
}

std::vector<std::string> DayReadingCycles(DayNumber day, DayNumber birth, int cycleCount,
                                          const WaveTableArray& table)
{
    const DayValues values = CycleValues(day, birth, table);
    std::vector<std::string> lines;
    // Cycles count from 1. A cycleCount above CycleTotal is cut to it, and one of 0 or less gives
    // no lines, leaving DayReading with the date alone.
    for (int n = 1; n <= std::min(cycleCount, CycleTotal); ++n)
        lines.push_back(CycleValueLine(n, values[n]));
    return lines;
}

std::string DayReading(DayNumber day, DayNumber birth, int cycleCount, const WaveTableArray& table,
                       const std::string& separator)
{
    std::string text = DayReadingDate(day);
    for (const std::string& line : DayReadingCycles(day, birth, cycleCount, table))
        text += separator + line;
    return text;
}
