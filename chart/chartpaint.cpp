/*
 * Paints the chart into a client rectangle and returns the measures it used. SelectChartFonts
 * works out the column width, fonts and row heights; PaintChart then moves the origin to the zero
 * line, draws the fixed rules, passes the same measures to DrawChart and frames the selected day
 * on top. The layout stays in device pixels, while everything drawn after the move uses logical
 * coordinates with negative y above the zero line. DayColumnRect repeats the column formula of the
 * drawing, so the two must change together.
 */
#include "chart/chartpaint.h"

#include "app/chartsettings.h"
#include "chart/chartdrawing.h"
#include "platform/gdi/devicecontext.h"

#include <algorithm>

namespace {

// Fonts of the chart name no face: a proportional face without serifs.
LogFont ChartFont(int height)
{
    LogFont font;
    font.Height = height;
    font.Width = height / 3;
    font.PitchAndFamily = DEFAULT_PITCH | FF_SWISS;
    return font;
}

struct ChartFonts {
    Font DayFont;
    Font MonthFont;
    ChartLayout Layout;
    Font Replaced; // the font the day font replaced, selected again at the end
};

// Selects the two fonts in turn to measure the rows; the month font stays selected.
ChartFonts SelectChartFonts(DeviceContext& dc, const Rect& client, const ChartSettings& settings)
{
    ChartFonts fonts;
    ChartLayout& layout = fonts.Layout;
    layout.ChartRect = client;
    layout.ChartRect.top = ToolBarHeight;
    // Keeps the division below from dividing by zero.
    const int daysInView = std::max<int>(settings.DaysInView, 1);
    // Eighths keep the rounding small: 800 pixels for 31 days give 206, and the last column ends
    // at 31 * 206 / 8 = 798, where whole pixels would end it at 775.
    layout.DayWidthEighths = (layout.ChartRect.right * 8) / daysInView;

    // Follows the column width up to a limit: 206 eighths give 29, cut to 25, and 103 give 14.
    layout.DayFontHeight = std::min(layout.DayWidthEighths / 7, 25);
    fonts.DayFont = CreateFontIndirect(ChartFont(layout.DayFontHeight));
    // The caller's font has to be kept here; the next SelectObject gives back the day font
    // instead.
    fonts.Replaced = dc.SelectObject(fonts.DayFont);
    const TextMetrics day = dc.GetTextMetrics();
    // Leaves out the room for accents inside tmHeight, so the two day rows stand closer than the
    // month row, which keeps its full height.
    layout.DayRowHeight = day.tmHeight - day.tmInternalLeading;

    layout.MonthFontHeight = std::max(layout.DayFontHeight, 16);
    fonts.MonthFont = CreateFontIndirect(ChartFont(layout.MonthFontHeight));
    // This font is still selected when DrawChart starts and measures the weekday names, so it, not
    // the day font, decides how many letters are shown.
    dc.SelectObject(fonts.MonthFont);
    layout.MonthRowHeight = dc.GetTextMetrics().tmHeight;

    layout.LabelBandHeight = 2 * layout.DayRowHeight + layout.MonthRowHeight;
    return fonts;
}

} // namespace

ChartLayout PaintChart(DeviceContext& dc, const Rect& client, const ChartPosition& position,
                       const ChartSettings& settings)
{
    const ChartFonts fonts = SelectChartFonts(dc, client, settings);
    const ChartLayout& layout = fonts.Layout;
    const Rect& device = layout.ChartRect;

    // The origin moves to the middle of the curve area, the curves' zero line.
    dc.SetViewportOrg(0, (device.top + device.bottom - layout.LabelBandHeight) / 2);
    // With a client bottom of 642 and a label band of 100 the origin is at (42 + 642 - 100) / 2 =
    // 292, so r runs from -250 to 350 and the band starts at 250, as far below the zero line as
    // the top is above it.
    const Rect r = dc.DPtoLP(device);
    const int bandTop = r.bottom - layout.LabelBandHeight;
    const int chartTop = r.top;

    const COLORREF gridColour = settings.DisplayColours[DisplayColour::Gridlines];
    const Pen gridDotPen = CreatePen(static_cast<int>(PenStyle::Dot), 1, gridColour);
    const Pen gridSolidPen = CreatePen(static_cast<int>(PenStyle::Solid), 1, gridColour);
    CycleTable<Pen> curvePens{};
    // Cycles count from 1 here as in DrawChart, and the same number picks the style and the
    // colour.
    for (int k = 1; k <= CycleTotal; ++k)
        curvePens[k] = CreatePen(settings.CurvePenStyles[k], settings.DisplayPenWidth, settings.DisplayColours[k]);

    // The rules above the weekday row and above the month row.
    dc.SelectObject(gridSolidPen);
    DrawLine(dc, 0, bandTop, r.right, LineDirection::Horizontal);
    DrawLine(dc, 0, r.bottom - layout.MonthRowHeight, r.right, LineDirection::Horizontal);

    // DrawChart relies on this alignment for its day labels: it sets the alignment itself only
    // around a month label.
    dc.SetTextAlign(TA_CENTER | TA_TOP);
    dc.SetTextColor(settings.DisplayColours[DisplayColour::Text]);
    dc.SetBkMode(TRANSPARENT);

    // The top edge of the curve area and the zero line.
    DrawLine(dc, 0, chartTop, r.right, LineDirection::Horizontal);
    DrawLine(dc, 0, 0, r.right, LineDirection::Horizontal);

    ChartDrawing drawing;
    drawing.Chart = r;
    drawing.DayWidthEighths = layout.DayWidthEighths;
    drawing.ChartTop = chartTop;
    drawing.MonthRowHeight = layout.MonthRowHeight;
    drawing.BandTop = bandTop;
    drawing.DayRowHeight = layout.DayRowHeight;
    drawing.GridDotPen = gridDotPen;
    drawing.GridSolidPen = gridSolidPen;
    drawing.DayFont = fonts.DayFont;
    drawing.MonthFont = fonts.MonthFont;
    drawing.CurvePens = curvePens;
    drawing.FirstDay = position.FirstDay;
    drawing.BirthDate = position.BirthDate;
    drawing.DaysInView = settings.DaysInView;
    drawing.CycleCount = settings.CycleCount;
    drawing.WaveTable = &settings.WaveTable;
    DrawChart(dc, drawing);

    // The frame of the selected day, while it is in view.
    const DayNumber selected = position.SelectedDay - position.FirstDay;
    // A selected day outside the columns shown gets no frame.
    if (selected >= 0 && selected < settings.DaysInView) {
        const Pen framePen =
            CreatePen(static_cast<int>(PenStyle::Solid), 2, settings.DisplayColours[DisplayColour::Text]);
        dc.SelectObject(framePen);
        // An empty brush keeps the curves and grid inside the frame visible.
        dc.SelectObject(GetStockBrush(StockObject::HollowBrush));
        const int x1 = (selected * layout.DayWidthEighths) / 8;
        const int x2 = ((selected + 1) * layout.DayWidthEighths) / 8;
        dc.Rectangle(x1, chartTop, x2, r.bottom - layout.MonthRowHeight + 1);
        // The frame's pen ends with this block, so a stock pen takes its place first.
        dc.SelectObject(GetStockPen(StockObject::BlackPen));
    }

    // The fonts and pens made here end with this call, so the old font and a stock pen are
    // selected before it returns.
    dc.SelectObject(fonts.Replaced);
    dc.SelectObject(GetStockPen(StockObject::BlackPen));
    return layout;
}

Rect DayColumnRect(const ChartLayout& layout, int column)
{
    // Both edges are rounded from the left of the chart, so neighbours meet without a gap: at 206
    // eighths column 0 runs from 0 to 25 and column 1 from 25 to 51.
    const int left = (column * layout.DayWidthEighths) / 8;
    const int right = ((column + 1) * layout.DayWidthEighths) / 8;
    return Rect{left, layout.ChartRect.top, right, layout.ChartRect.bottom - layout.MonthRowHeight};
}
