#pragma once

// The day count every date of the program is held in, and the conversions between
// it and calendar dates. Day 1 is 1 January of the year 1 in the proleptic Gregorian
// calendar, so a date's DayNumber is its ordinal in that calendar:
// 1 January 1800 is 657072, 1 January 1993 is 727564, 31 December 2800 is 1022679.
//
// These are pure functions over constant tables. They do not read the clock:
// ValidDate is handed the current year by its caller.

#include "model/onebasedarray.h"

#include <array>
#include <cstdint>
#include <string_view>

using DayNumber = std::int32_t;

struct CalendarDate {
    std::uint16_t Year = 0;
    std::uint16_t Month = 0;
    std::uint16_t Day = 0;

    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

// Days of a common year before month index + 1; entry 12 is the length of a common year.
inline constexpr std::array<std::int16_t, 13> DaysBeforeMonth = {
    0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

// Indexed by the month, 1..12.
inline constexpr OneBasedArray<std::int16_t, 12> MonthLengths = {
    31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Indexed by the month, 1..12.
inline constexpr OneBasedArray<std::string_view, 12> MonthNames = {
    "January", "February", "March", "April", "May", "June", "July",
    "August", "September", "October", "November", "December"};

// Indexed by WeekdayOf: 0 Sunday .. 6 Saturday.
inline constexpr std::array<std::string_view, 7> WeekdayNames = {
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// The years a typed date may lie in, and the last day of the last of them: no
// chart goes beyond 31 December 2800.
inline constexpr std::uint16_t FirstValidYear = 1800;
inline constexpr std::uint16_t LastValidYear = 2800;
inline constexpr DayNumber LastChartDay = 1022679; // DayNumberOf(LastValidYear, 12, 31)

bool IsLeapYear(int year);

// The DayNumber of a date. month must be 1..12; day is added unchanged, so a day
// beyond the end of its month runs on into the next month (30 February 1993 is
// 2 March 1993).
DayNumber DayNumberOf(std::uint16_t year, std::uint16_t month, std::uint16_t day);
inline DayNumber DayNumberOf(const CalendarDate& date) { return DayNumberOf(date.Year, date.Month, date.Day); }

// The date of day n, for n from 1 on. For n below 1 the result is some date that
// stays inside the tables; it is not meaningful.
CalendarDate DateOfDayNumber(DayNumber n);

// 0 Sunday .. 6 Saturday.
int WeekdayOf(DayNumber n);

// Checks a date the user typed. A year below 100 is completed with the century of
// currentYear and handed back in year (on a clock in 1993, 45 becomes 1945), and
// the date must then lie from 1 January 1800 to 31 December 2800.
bool ValidDate(std::uint16_t& year, std::uint16_t month, std::uint16_t day, std::uint16_t currentYear);
