/*
 * Moves the view through a person's days, counted as day numbers. ScrollTarget only works out the
 * day a scroll code asks for and changes nothing; that day may lie outside the chart until GoToDay
 * brings it within bounds and moves the view.
 */
#include "chart/chartposition.h"

#include "platform/window/scrollcodes.h"

#include <algorithm>

DayNumber ChartableBirthDate(DayNumber stored)
{
    return std::clamp(stored, DayNumber{1}, LastChartDay);
}

void ChartPosition::GoToDay(DayNumber d, int daysInView)
{
    SelectedDay = std::max(std::min(d, LastDay), BirthDate);
    // With 31 days in view the margin is 31 / 4 = 7 days: for a birth on day 95, selecting day 100
    // starts the view at 95, not 93.
    FirstDay = std::max(SelectedDay - daysInView / 4, BirthDate);
}

int ChartPosition::ScrollPosition() const
{
    return std::min(FirstDay - BirthDate, ScrollPositionLimit);
}

std::optional<DayNumber> ChartPosition::ScrollTarget(unsigned code, int thumbPosition, int scrollPosition,
                                                     DayNumber today, int daysInView) const
{
    switch (code) {
    case SB_LINELEFT:
        return SelectedDay - 1;
    case SB_LINERIGHT:
        return SelectedDay + 1;
    case SB_PAGELEFT:
        return SelectedDay - daysInView;
    case SB_PAGERIGHT:
        return SelectedDay + daysInView;
    case ScrollYearBack:
    case ScrollYearForward: {
        // The same date a year away; 29 February runs on into 1 March.
        const CalendarDate date = DateOfDayNumber(SelectedDay);
        if (code == ScrollYearBack && date.Year <= 1)
            return DayNumber{0}; // the year 0 has no day; the 16-bit year must not wrap
        const int year = code == ScrollYearBack ? date.Year - 1 : date.Year + 1;
        return DayNumberOf(static_cast<std::uint16_t>(year), date.Month, date.Day);
    }
    case SB_THUMBTRACK:
        // A drag begun on day 40000 at position 29200 and now at 29190 asks for day 39990, however
        // often the chart has moved since.
        if (Drag)
            return Drag->StartDay + (thumbPosition - Drag->StartPosition);
        return SelectedDay + (thumbPosition - scrollPosition);
    case SB_TOP:
        return today;
    default:
        return std::nullopt;
    }
}

std::optional<DayNumber> ChartPosition::DayAt(int x, int dayWidthEighths) const
{
    if (dayWidthEighths <= 0)
        return std::nullopt;
    // At 258 eighths, x = 100 gives 800 / 258 = 3, the fourth column.
    return FirstDay + (x * 8) / dayWidthEighths;
}
