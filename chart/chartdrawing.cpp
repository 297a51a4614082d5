#include "chart/chartdrawing.h"

#include "platform/gdi/devicecontext.h"

#include <string>
#include <vector>

void DrawLine(DeviceContext& dc, int x, int y, int end, LineDirection direction)
{
    dc.MoveTo(x, y);
    if (direction == LineDirection::Horizontal)
        dc.LineTo(end, y);
    else
        dc.LineTo(x, end);
}

int WeekdayNameLength(DeviceContext& dc, int dayWidthEighths)
{
    const int w = dayWidthEighths / 8;
    if (w > dc.GetTextExtent("Wednesday").cx)
        return 9; // the longest name, so every name is written in full
    if (w > dc.GetTextExtent("MMM").cx)
        return 3;
    return 1;
}

std::string MonthLabel(const CalendarDate& date, bool withYear)
{
    std::string text = " " + std::string(MonthNames[date.Month]);
    if (withYear)
        text += " " + std::to_string(date.Year);
    return text;
}

namespace {

// A month is named on its first day, and in the first column only while the
// month still has room there before the next month's label.
bool StartsMonthLabel(int column, int dayOfMonth, int daysInView)
{
    if (dayOfMonth == 1)
        return true;
    if (column != 0)
        return false;
    return daysInView > 10 ? dayOfMonth < 25 : dayOfMonth < 27;
}

// The cycle day of day for a person born on birth, 0..period-1 also before the
// birth date, so that a curve never reads outside the wave table.
int CycleOffset(DayNumber day, DayNumber birth, int period)
{
    const int o = (day - birth) % period;
    return o < 0 ? o + period : o;
}

} // namespace

void DrawChart(DeviceContext& dc, const ChartDrawing& drawing)
{
    const int nameLength = WeekdayNameLength(dc, drawing.DayWidthEighths);
    const DayNumber start = drawing.FirstDay;
    const DayNumber birth = drawing.BirthDate;
    const int chartBottom = drawing.Chart.bottom;
    bool yearShown = false;
    dc.SelectObject(drawing.GridDotPen);

    for (int i = 0; i <= drawing.DaysInView; ++i) {
        const CalendarDate date = DateOfDayNumber(start + i);
        const int x = (i * drawing.DayWidthEighths) / 8;

        if (date.Day == 1) {
            // The first of a month is ruled solid through the whole label band.
            dc.SelectObject(drawing.GridSolidPen);
            DrawLine(dc, x, drawing.ChartTop, chartBottom, LineDirection::Vertical);
            dc.SelectObject(drawing.GridDotPen);
        } else {
            DrawLine(dc, x, drawing.ChartTop, chartBottom - drawing.MonthRowHeight, LineDirection::Vertical);
        }
        if (i == drawing.DaysInView)
            break; // the closing line of the last column has no label

        if (StartsMonthLabel(i, date.Day, drawing.DaysInView)) {
            dc.SetTextAlign(TA_LEFT | TA_TOP);
            const bool withYear = !yearShown || date.Month == 1;
            if (withYear)
                yearShown = true;
            const std::string text = MonthLabel(date, withYear);
            dc.SelectObject(drawing.MonthFont);
            if (drawing.Chart.right - x > dc.GetTextExtent(text).cx)
                dc.TextOut(x, drawing.BandTop + 2 * drawing.DayRowHeight, text);
            dc.SetTextAlign(TA_CENTER | TA_TOP);
        }

        dc.SelectObject(drawing.DayFont);
        const int middle = x + drawing.DayWidthEighths / 16;
        const std::string_view weekday = WeekdayNames[WeekdayOf(start + i)];
        dc.TextOut(middle, drawing.BandTop, weekday.substr(0, static_cast<std::size_t>(nameLength)));
        dc.TextOut(middle, drawing.BandTop + drawing.DayRowHeight, std::to_string(date.Day));
    }

    if (drawing.WaveTable == nullptr)
        return;
    // The scale is negative, so positive values go up; 1000 reaches one pixel
    // below the top edge of the curve area.
    const std::int32_t scale = drawing.Chart.top + 1;
    std::vector<Point> points;
    points.reserve(static_cast<std::size_t>(3 * drawing.DaysInView + 1));
    for (int k = 1; k <= drawing.CycleCount && k <= CycleTotal; ++k) {
        const int p = CyclePeriods[k];
        dc.SelectObject(drawing.CurvePens[k]);
        points.clear();
        for (int j = 0; j < drawing.DaysInView; ++j) {
            const int o = CycleOffset(start + j, birth, p);
            const std::int32_t x0 = (j * drawing.DayWidthEighths) / 8;
            const int lastPoint = j == drawing.DaysInView - 1 ? 3 : 2;
            for (int l = 0; l <= lastPoint; ++l) {
                const std::int32_t x = (l * drawing.DayWidthEighths) / 24 + x0;
                const std::int32_t y = ((*drawing.WaveTable)[WaveIndex(o, l, p)] * scale) / 1000;
                points.push_back({static_cast<int>(x), static_cast<int>(y)});
            }
        }
        dc.Polyline(points);
    }
}
