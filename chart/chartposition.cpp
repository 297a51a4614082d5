/*
 * Works out which day a chart move leads to and applies it to the view. A scroll code becomes a
 * ChartMove, MoveTarget turns that into a wanted day without changing anything, and GoToDay sets
 * both days within bounds. MoveTarget's answer may therefore lie outside the person's chart until
 * it has passed through GoToDay.
 */
#include "chart/chartposition.h"

#include "platform/window/scrollcodes.h"

#include <algorithm>

DayNumber ChartableBirthDate(DayNumber stored)
{
    // NoBirthDate, -1, also comes out as day 1, so the mark of an empty database does not survive
    // this call.
    return std::clamp(stored, DayNumber{1}, LastChartDay);
}

void ChartPosition::GoToDay(DayNumber d, int daysInView)
{
    // The lower bound is applied last, so the birth date wins should LastDay lie before it.
    SelectedDay = std::max(std::min(d, LastDay), BirthDate);
    // Whole division: a view of 30 days starts 7 days before the selected day.
    FirstDay = std::max(SelectedDay - daysInView / 4, BirthDate);
}

int ChartPosition::ScrollPosition() const
{
    return std::min(FirstDay - BirthDate, ScrollPositionLimit);
}

ChartMove ChartMoveOfScrollCode(unsigned code)
{
    switch (code) {
    case SB_LINELEFT:
        return ChartMove::DayBack;
    case SB_LINERIGHT:
        return ChartMove::DayOn;
    case SB_PAGELEFT:
        return ChartMove::ViewBack;
    case SB_PAGERIGHT:
        return ChartMove::ViewOn;
    case SB_THUMBTRACK:
        return ChartMove::Thumb;
    case SB_TOP:
        return ChartMove::Today;
    default:
        return ChartMove::None;
    }
}

std::optional<DayNumber> ChartPosition::MoveTarget(ChartMove move, int thumbPosition, int scrollPosition,
                                                   DayNumber today, int daysInView) const
{
    switch (move) {
    case ChartMove::DayBack:
        return SelectedDay - 1;
    case ChartMove::DayOn:
        return SelectedDay + 1;
    case ChartMove::ViewBack:
        return SelectedDay - daysInView;
    case ChartMove::ViewOn:
        return SelectedDay + daysInView;
    case ChartMove::YearBack:
    case ChartMove::YearOn: {
        // The same date a year away; 29 February runs on into 1 March.
        const CalendarDate date = DateOfDayNumber(SelectedDay);
        if (move == ChartMove::YearBack && date.Year <= 1)
            return DayNumber{0}; // the year 0 has no day; the 16-bit year must not wrap
        const int year = move == ChartMove::YearBack ? date.Year - 1 : date.Year + 1;
        return DayNumberOf(static_cast<std::uint16_t>(year), date.Month, date.Day);
    }
    case ChartMove::Thumb:
        // A drag that began at day 1000 and position 200 asks for day 1030 at position 230,
        // however often the selection has moved since.
        if (Drag)
            return Drag->StartDay + (thumbPosition - Drag->StartPosition);
        return SelectedDay + (thumbPosition - scrollPosition);
    case ChartMove::Today:
        return today;
    case ChartMove::None:
        break;
    }
    return std::nullopt;
}

std::optional<DayNumber> ChartPosition::DayAt(int x, int dayWidthEighths) const
{
    if (dayWidthEighths <= 0)
        return std::nullopt;
    // The column width is in eighths of a pixel: at 20 eighths (2.5 pixels), x = 10 gives 80 / 20,
    // the fifth column, FirstDay + 4.
    return FirstDay + (x * 8) / dayWidthEighths;
}
