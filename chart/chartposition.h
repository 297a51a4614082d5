#pragma once

// The chart's place in time for the person shown: the birth date, the first day
// of the view and the selected day, and the rules that move them. GoToDay keeps
// the selected day between the birth date and the last day a chart may reach
// and keeps it a quarter of the view from the left edge; MoveTarget says which
// day a move of the keys or the scroll bar asks for; DayAt finds the day under a
// point of the chart.
//
// It is plain arithmetic: it does not paint, and it does not know the window,
// the scroll bar or the interpretation that follow it.

#include "model/calendar.h"

#include <optional>

// The scroll bar spans 89 years of days; its thumb stops at 80 years.
inline constexpr int ScrollRangeMaximum = 89 * 365;  // 32485
inline constexpr int ScrollPositionLimit = 80 * 365; // 29200

// What the keys and the scroll bar ask of the chart's place in time.
enum class ChartMove {
    DayBack,
    DayOn,
    ViewBack, // the days of one view
    ViewOn,
    YearBack, // the same date a year away
    YearOn,
    Today,
    Thumb, // to the scroll thumb's new place
    None,  // nothing, as the scroll bar's other codes ask
};

// The move a code of the scroll bar asks for: an arrow is a day, a click into
// the shaft a view, the bar's start today, a drag the thumb's place.
ChartMove ChartMoveOfScrollCode(unsigned code);

// The birth date while the names database is empty.
inline constexpr DayNumber NoBirthDate = -1;

// A stored birth date as the chart can use it: from 1 January of the year 1 to
// LastChartDay, so that no day the chart counts from it can leave the calendar
// or overflow.
DayNumber ChartableBirthDate(DayNumber stored);

struct ChartPosition {
    DayNumber BirthDate = NoBirthDate;
    DayNumber LastDay = LastChartDay; // no scroll selects a day after 31 December 2800
    DayNumber FirstDay = 0;
    DayNumber SelectedDay = 0;

    // Where a drag of the scroll thumb began: the selected day and the scroll
    // position then. The chart follows the thumb's offset from there, so a thumb
    // held at its stop (for a person over 80) still moves the chart only as far
    // as the pointer went. None between drags.
    struct ThumbDrag {
        DayNumber StartDay = 0;
        int StartPosition = 0;
    };
    std::optional<ThumbDrag> Drag;

    // Selects d, not after LastDay and not before BirthDate, and puts the first
    // day a quarter of the view before it, but not before BirthDate.
    void GoToDay(DayNumber d, int daysInView);

    // The thumb's place: the age in days at the left edge, at most 80 years.
    int ScrollPosition() const;

    // The day that move asks GoToDay for, or none for None. thumbPosition is the
    // thumb's new place of Thumb, counted from Drag when a drag is under way;
    // scrollPosition the scroll bar's current one. A year back from the year 1
    // asks for a day before the calendar, which GoToDay turns into the birth date.
    std::optional<DayNumber> MoveTarget(ChartMove move, int thumbPosition, int scrollPosition, DayNumber today,
                                        int daysInView) const;

    // The day of the column under x (device pixels from the chart's left edge),
    // or none while the column width is not known yet (before the first paint).
    std::optional<DayNumber> DayAt(int x, int dayWidthEighths) const;
};
