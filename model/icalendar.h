#pragma once

// The text of an iCalendar file of all-day events, as calendars import it: lines
// ending in CR LF, lines longer than 75 octets folded onto continuation lines that
// start with a blank (never inside a UTF-8 character), and the characters that
// carry meaning in a text value (backslash, comma, semicolon, newline) escaped.
// Each event is one whole day: its start is the day, its end the next day, both
// as dates without a time, so that no time zone moves it.
//
// It writes what it is given and checks nothing: the caller picks the events,
// their unique ids and the moment of the export.

#include "model/calendar.h"

#include <string>
#include <string_view>
#include <vector>

struct AllDayEvent {
    std::string Uid;   // the same for the same event in every export
    DayNumber Day = 0; // 1 January of year 1 onwards
    std::string Summary;
    std::string Description;
};

// A moment in UTC, to the second.
struct UtcMoment {
    int Year = 1970;
    int Month = 1;
    int Day = 1;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
};

// A text value with backslash, semicolon, comma and newline escaped; a CR before
// a newline goes with it.
std::string EscapeCalendarText(std::string_view text);

// One content line, folded at 75 octets, each part ending in CR LF.
std::string FoldCalendarLine(std::string_view line);

// The whole file: one calendar named calendarName with the events in the order
// given, each stamped with stamp.
std::string CalendarText(std::string_view calendarName, const std::vector<AllDayEvent>& events,
                         const UtcMoment& stamp);
