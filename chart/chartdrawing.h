#pragma once

// The chart drawer shared by the screen and the printed page: the grid of day
// columns, the day labels (weekday, day of the month, month and year) and one
// wave curve per cycle, drawn on any device context from the measures, pens and
// fonts its caller hands it in a ChartDrawing. All positions come from the column
// width in eighths of a pixel with 32-bit products, so the rounding of the width
// is spread over the chart instead of adding up from column to column.
//
// It does not create, restore or delete any drawing object and does not mark the
// selected day; it leaves its last pen, font and text alignment selected.

#include "model/calendar.h"
#include "model/cycles.h"
#include "model/wavetable.h"
#include "platform/gdi/gdi.h"

#include <array>
#include <string>

class DeviceContext;

struct ChartDrawing {
    // The whole chart with its label band, in logical coordinates.
    Rect Chart;
    int DayWidthEighths = 0;
    int ChartTop = 0;       // top of the curve area
    int MonthRowHeight = 0; // the last row of the label band
    int BandTop = 0;        // top of the label band, the bottom of the curve area
    int DayRowHeight = 0;   // the weekday row and the day-of-month row
    Pen GridDotPen;
    Pen GridSolidPen;
    Font DayFont;
    Font MonthFont;
    CycleTable<Pen> CurvePens{};

    // The days and the person: the first column's day and the birth date.
    DayNumber FirstDay = 0;
    DayNumber BirthDate = 0;
    int DaysInView = 31;
    int CycleCount = 4;
    const WaveTableArray* WaveTable = nullptr;
};

// Draws grid, labels and curves. The font selected when it starts measures the
// weekday names against the column width.
void DrawChart(DeviceContext& dc, const ChartDrawing& drawing);

enum class LineDirection { Horizontal, Vertical };

// A line from (x, y) to (end, y) when horizontal, to (x, end) when vertical.
void DrawLine(DeviceContext& dc, int x, int y, int end, LineDirection direction);

// How much of a weekday name fits a column: all of it, three letters or one.
int WeekdayNameLength(DeviceContext& dc, int dayWidthEighths);

// The label of a month starting at a column: " March", and " March 2000" when
// the year is to be shown.
std::string MonthLabel(const CalendarDate& date, bool withYear);
