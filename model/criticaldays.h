#pragma once

// The critical days of a person over a span, as the chart's phase rule gives them
// (CyclePhases): the days on which one or more of the shown cycles is Critical,
// and the calendar that holds one all-day event for each of them. An event is
// named after its cycles ("Physical critical day"; "Double critical day: Physical
// and Emotional" when two or more are critical together), describes the day's
// value of every shown cycle, and keeps its unique id from one export to the
// next: the id is made of the day and the person (name and birth date), so a
// calendar that imports the file again updates its events rather than doubling
// them.

#include "model/cyclevalues.h"
#include "model/icalendar.h"

#include <string>
#include <vector>

struct CriticalDay {
    DayNumber Day = 0;
    std::vector<int> Cycles; // the shown cycles critical that day, 1..4 in order
};

// The days from first up to but not including end on which one of the cycles
// 1..cycleCount is Critical for a person born on birth.
std::vector<CriticalDay> FindCriticalDays(DayNumber first, DayNumber end, DayNumber birth, int cycleCount);

// The day twelve months after day: the same date a year later, 29 February
// running on into 1 March.
DayNumber TwelveMonthsAfter(DayNumber day);

// "Physical critical day", "Double critical day: Physical and Emotional",
// "Triple critical day: Physical, Emotional and Intellectual".
std::string CriticalDayTitle(const CriticalDay& day);

// The person's events for the twelve months from first.
std::vector<AllDayEvent> CriticalDayEvents(std::string_view name, DayNumber birth, DayNumber first, int cycleCount,
                                           const WaveTableArray& table);
