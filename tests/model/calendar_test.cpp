/*
 * Ties dates to a running day number that starts at 1 on 1 January of the year 1, and checks what
 * is built on that count: the way back to a date, the weekday, and the check of a date against a
 * clock year. Fixed cases anchor single days, while a walk through 3000 years shows that the two
 * conversions undo each other. The name tables are read with the same month and weekday indices
 * that the conversions give.
 */
#include "model/calendar.h"

#include <gtest/gtest.h>

namespace {

struct DateCase {
    int Year, Month, Day;
    DayNumber Expected;
};

TEST(DayNumberOf, KnownDays)
{
    const DateCase cases[] = {
        {1, 1, 1, 1},
        {1800, 1, 1, 657072},
        {1993, 1, 1, 727564},
        {2800, 12, 31, 1022679},
        {1993, 2, 30, 727564 + 31 + 29}, // a day beyond the month runs on into March
    };
    for (const auto& c : cases)
        EXPECT_EQ(DayNumberOf(c.Year, c.Month, c.Day), c.Expected) << c.Year << "-" << c.Month << "-" << c.Day;
}

TEST(DayNumberOf, TheLastChartDayIsTheLastDayOfTheLastValidYear)
{
    EXPECT_EQ(DayNumberOf(LastValidYear, 12, 31), LastChartDay);
}

TEST(DayNumberOf, LeapDaysFollowTheGregorianRule)
{
    // 2000 divides by 400 and keeps its leap day, so 1 March comes two days after 28 February.
    // 1900 divides by 100 but not by 400, so there the gap is one day.
    EXPECT_EQ(DayNumberOf(2000, 3, 1) - DayNumberOf(2000, 2, 28), 2);
    EXPECT_EQ(DayNumberOf(1900, 3, 1) - DayNumberOf(1900, 2, 28), 1);
    EXPECT_EQ(DayNumberOf(1996, 3, 1) - DayNumberOf(1996, 2, 28), 2);
}

TEST(DateOfDayNumber, InvertsDayNumberOfForEveryDayOfThreeThousandYears)
{
    DayNumber n = 1;
    for (int year = 1; year <= 3000; ++year) {
        for (int month = 1; month <= 12; ++month) {
            const int length = month == 2 && IsLeapYear(year) ? 29 : MonthLengths[month];
            for (int day = 1; day <= length; ++day, ++n) {
                // n grows by one for each date without a gap, so one wrong day would put all later
                // ones out of step. ASSERT stops at the first instead of reporting up to a million
                // failures.
                ASSERT_EQ(DayNumberOf(year, month, day), n) << year << "-" << month << "-" << day;
                const CalendarDate date = DateOfDayNumber(n);
                ASSERT_EQ(date, (CalendarDate{static_cast<std::uint16_t>(year), static_cast<std::uint16_t>(month),
                                              static_cast<std::uint16_t>(day)}))
                    << "day " << n;
            }
        }
    }
}

TEST(DateOfDayNumber, DayAfterTwentyEighthFebruary1900IsFirstMarch)
{
    EXPECT_EQ(DateOfDayNumber(DayNumberOf(1900, 2, 28) + 1), (CalendarDate{1900, 3, 1}));
}

TEST(DateOfDayNumber, DaysBeforeDayOneGiveSomeDateInsideTheTables)
{
    // The lowest int is written as a difference because 2147483648 does not fit an int, and the
    // list needs a single element type. Even for such days the month must stay within 1 to 12, so
    // that it can index tables like MonthLengths.
    for (DayNumber n : {0, -1, -365, -2147483647 - 1, 2147483647}) {
        const CalendarDate date = DateOfDayNumber(n);
        EXPECT_GE(date.Month, 1) << n;
        EXPECT_LE(date.Month, 12) << n;
    }
}

TEST(WeekdayOf, CountsFromSundayZero)
{
    // 727564 is 7 * 103937 + 5, and 5 counts from Sunday as 0 to Friday.
    EXPECT_EQ(WeekdayOf(727564), 5); // 1 January 1993 was a Friday
    EXPECT_EQ(WeekdayOf(1), 1);      // 1 January of the year 1, a Monday
    EXPECT_EQ(WeekdayOf(0), 0);
    EXPECT_EQ(WeekdayOf(-1), 6); // still a valid index before day 1
}

struct ValidDateCase {
    int Year, Month, Day;
    bool Valid;
    int CompletedYear;
};

TEST(ValidDate, ChecksDatesOnAClockIn1993)
{
    const ValidDateCase cases[] = {
        {2000, 2, 29, true, 2000},   {1996, 2, 29, true, 1996},   {1900, 2, 29, false, 1900},
        {1993, 2, 29, false, 1993},  {1993, 4, 31, false, 1993},  {2000, 4, 31, false, 2000},
        {1993, 2, 30, false, 1993},  {2000, 2, 30, false, 2000},  {1993, 1, 32, false, 1993},
        {1800, 1, 1, true, 1800},    {2800, 12, 31, true, 2800},  {1799, 12, 31, false, 1799},
        {2801, 1, 1, false, 2801},   {99, 5, 1, true, 1999},      {45, 5, 1, true, 1945},
        {5, 5, 1, true, 1905},       {100, 5, 1, false, 100},     {1799, 5, 1, false, 1799},
        {1993, 1, 0, false, 1993},   {1993, 0, 1, false, 1993},   {1993, 13, 1, false, 1993},
    };
    for (const auto& c : cases) {
        // ValidDate writes the completed year back into this variable, so each case needs its own
        // copy. With the clock in 1993, 99 becomes 1999 and 5 becomes 1905, while 100 stays as it
        // is and is refused.
        auto year = static_cast<std::uint16_t>(c.Year);
        EXPECT_EQ(ValidDate(year, c.Month, c.Day, 1993), c.Valid) << c.Year << "-" << c.Month << "-" << c.Day;
        EXPECT_EQ(year, c.CompletedYear) << c.Year << "-" << c.Month << "-" << c.Day;
    }
}

TEST(NameTables, HoldTheNamesInOrder)
{
    EXPECT_EQ(MonthNames[1], "January");
    EXPECT_EQ(MonthNames[9], "September");
    EXPECT_EQ(MonthNames[12], "December");
    EXPECT_EQ(WeekdayNames[WeekdayOf(727564)], "Friday");
    EXPECT_EQ(WeekdayNames[3], "Wednesday");
}

} // namespace
