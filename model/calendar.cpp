#include "model/calendar.h"

#include <algorithm>

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

DayNumber DayNumberOf(std::uint16_t year, std::uint16_t month, std::uint16_t day)
{
    // The intermediate values are unsigned 16-bit; only the product is 32-bit.
    std::uint16_t y = static_cast<std::uint16_t>(year - 1);
    const std::int32_t base = static_cast<std::int32_t>(y) * 365;
    if (month > 2)
        y = static_cast<std::uint16_t>(y + 1); // the leap day of this year has passed
    const std::uint16_t centuries = y / 100;
    return base + y / 4 - centuries + centuries / 4 + DaysBeforeMonth[month - 1] + day;
}

CalendarDate DateOfDayNumber(DayNumber n)
{
    // 146097 days make 400 Gregorian years; the estimate is never too low and at
    // most one year too high. Outside the days the program uses (from day 1 up to
    // the year 65535) the year is clamped and the arithmetic widened, so that any
    // day number gives some date without overflow and without reading past the tables.
    std::int64_t year = (static_cast<std::int64_t>(n) * 400 + 73048) / 146097 + 1;
    year = std::clamp<std::int64_t>(year, 1, 65535);
    std::int64_t dayOfYear = n - static_cast<std::int64_t>(DayNumberOf(static_cast<std::uint16_t>(year), 1, 1)) + 1;
    if (dayOfYear <= 0 && year > 1) {
        --year;
        dayOfYear = n - static_cast<std::int64_t>(DayNumberOf(static_cast<std::uint16_t>(year), 1, 1)) + 1;
    }
    dayOfYear = std::clamp<std::int64_t>(dayOfYear, 1, 366);

    const bool leap = IsLeapYear(static_cast<int>(year));
    int month = 1;
    while (month < 12 && dayOfYear > DaysBeforeMonth[month]) {
        ++month;
        if (leap && month == 3)
            --dayOfYear; // 29 February is taken out of the count
    }
    auto day = static_cast<int>(dayOfYear - DaysBeforeMonth[month - 1]);
    if (day == 0 && month == 3) {
        day = 29;
        month = 2;
    }
    return {static_cast<std::uint16_t>(year), static_cast<std::uint16_t>(month), static_cast<std::uint16_t>(day)};
}

int WeekdayOf(DayNumber n)
{
    // The same as n mod 7 for the days from 1 on; a day before that still gives a
    // weekday from 0 to 6, so it can index WeekdayNames.
    return ((n % 7) + 7) % 7;
}

bool ValidDate(std::uint16_t& year, std::uint16_t month, std::uint16_t day, std::uint16_t currentYear)
{
    if (year > LastValidYear)
        return false;
    if (year < 100)
        year = static_cast<std::uint16_t>(year + (currentYear / 100) * 100);
    if (year < FirstValidYear)
        return false;
    if (month < 1 || month > 12)
        return false;
    if (day < 1)
        return false;
    return day <= MonthLengths[month] || (month == 2 && day == 29 && IsLeapYear(year));
}
