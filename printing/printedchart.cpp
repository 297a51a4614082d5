/*
 * Paints one biorhythm chart onto a printer page, working from back to front. DrawPrintedChart
 * splits its area into chart and legend strip, fills both, and has DrawPrintedLegend write the
 * strip at positions that PlaceLegend calculates. It then sizes the label fonts from the column
 * width, moves the viewport origin and hands measures, pens and fonts to DrawChart. Legend and
 * curves use the same pens, so the samples match the lines. Fonts and their heights are shared
 * through PrinterState, so each font has to be made before its height is read.
 */
#include "printing/printedchart.h"

#include "app/chartsettings.h"
#include "chart/chartdrawing.h"
#include "platform/gdi/devicecontext.h"
#include "printing/pagecontext.h"
#include "printing/pagelayout.h"
#include "printing/printerstate.h"

#include <algorithm>

CycleTable<Pen> PrintCurvePens(const ChartSettings& settings)
{
    CycleTable<Pen> pens{};
    for (int k = 1; k <= CycleTotal; ++k) {
        // GDI numbers its pen styles from solid at 0, so k - 1 makes cycle 1 solid and cycle 3
        // dotted (2). Renumbering the cycles would change their line patterns.
        const int style = settings.PrintLineType == PrintBroken ? k - 1 : static_cast<int>(PenStyle::Solid);
        pens[k] = CreatePen(style, settings.PrintPenWidth, settings.PrintColours[k]);
    }
    return pens;
}

// A name width of 80 makes an item 180 wide: sample 80, gap 10, name 80 and 10 to spare. The width
// left over is shared out as equal gaps between and around the items.
LegendPlacement PlaceLegend(int count, int nameWidth, int left, int right, int bottom, int lineHeight)
{
    LegendPlacement placement;
    // The item is the line sample as wide as the widest name, a gap of an eighth
    // of it, the name, and room to spare.
    placement.ItemWidth = (9 * nameWidth) / 4;
    const int width = right - left;
    // The test keeps a zero name width from dividing by zero; nothing fits then, and the result
    // goes back with Shown false and no usable positions.
    const int fit = placement.ItemWidth > 0 ? width / placement.ItemWidth : 0;
    if (fit < 2 || count < 1)
        return placement;
    placement.Shown = true;
    const int iw = placement.ItemWidth;
    if (fit >= count) {
        placement.Y1 = placement.Y2 = bottom - lineHeight;
        // Four items of 180 across 1000 pixels leave 280 for five gaps of 56, so they start 56,
        // 292, 528 and 764 from the left edge. Slots past count are filled too, but the legend
        // does not read them.
        const int gap = (width - count * iw) / (count + 1);
        for (int c = 0; c < CycleTotal; ++c)
            placement.X[static_cast<std::size_t>(c)] = left + gap + (gap + iw) * c;
        return placement;
    }
    // Y1 and Y2 are the middles of the rows. With a line height of 40 they lie 60 and 20 above the
    // bottom, each centred in its half of a strip two lines high.
    placement.Y1 = bottom - (3 * lineHeight) / 2;
    placement.Y2 = placement.Y1 + lineHeight;
    // Count is at least 3 here, being larger than a fit of at least 2. Across 600 pixels two items
    // of 180 leave 240, so the gaps are 80 and the columns start at 80 and 340.
    const int gap = (width - 2 * iw) / 3;
    placement.X[0] = left + gap;
    placement.X[1] = placement.X[0] + iw + gap;
    placement.X[3] = placement.X[1];
    // A third item alone in the second row is centred.
    placement.X[2] = count == 4 ? placement.X[0] : (left + right - iw) / 2;
    return placement;
}

// Needs left and top text alignment, and the legend font and its height already in PrinterState.
// The last cycle's pen is still selected on return, so the caller must select another before the
// pens are released.
void DrawPrintedLegend(PageContext& page, const Rect& chart, int stripBottom,
                       const CycleTable<Pen>& curvePens)
{
    DeviceContext& dc = page.Dc;
    const int n = std::clamp<int>(page.Settings.CycleCount, 0, CycleTotal);
    const int h4 = page.Printer.PrintFontHeights[PrintFont::Legend];
    dc.SelectObject(page.Printer.PrintFonts[PrintFont::Legend]);
    int w = 0;
    for (int k = 1; k <= n; ++k)
        w = std::max(w, dc.GetTextExtent(CycleNames[k]).cx);
    const LegendPlacement placement = PlaceLegend(n, w, chart.left, chart.right, stripBottom, h4);
    if (!placement.Shown)
        return;

    // With an opaque background the names would stand in boxes of the chart's background colour,
    // which the caller has set, on a strip filled with the title background.
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(page.Settings.PrintColours[PrintColour::ChartText]);
    for (int k = 1; k <= n; ++k) {
        const int y = k <= 2 ? placement.Y1 : placement.Y2;
        const int x = placement.X[static_cast<std::size_t>(k - 1)];
        dc.SelectObject(curvePens[k]);
        DrawLine(dc, x, y, x + w, LineDirection::Horizontal);
        dc.TextOut(x + w + w / 8, y - h4 / 2, CycleNames[k]);
    }
}

void DrawPrintedChart(PageContext& page, const Rect& chartArea)
{
    DeviceContext& dc = page.Dc;
    PrinterState& printer = page.Printer;
    const ChartSettings& settings = page.Settings;
    const Rect& p = chartArea;
    // The horizontal resolution is a divisor below, so it must not be 0.
    const int dx = std::max<int>(printer.PixelsPerInchX, 1);
    const int dy = printer.PixelsPerInchY;

    const CycleTable<Pen> curvePens = PrintCurvePens(settings);

    // The first font the chart replaces is selected again at the end.
    const Font remembered = CreateChartFont(dc, printer, PrintFont::Legend, p.bottom - p.top);
    const int h4 = printer.PrintFontHeights[PrintFont::Legend];

    dc.SetTextAlign(TA_LEFT | TA_TOP);
    dc.SetBkColor(settings.PrintColours[PrintColour::ChartBackground]);
    dc.SetTextColor(settings.PrintColours[PrintColour::ChartText]);

    // A is the chart with its label band; S the legend strip, two legend lines
    // high, reaching 2/25 inch into the footer space when no text shares the page.
    Rect a = p;
    a.bottom = p.bottom - 2 * h4;
    Rect s{p.left, a.bottom, p.right, p.bottom};
    if (settings.PrintOption == PrintChartOnly || settings.PrintSize == PrintFullPage)
        s.bottom += (4 * dy) / 50;

    dc.FillRect(s, CreateSolidBrush(settings.PrintColours[PrintColour::TitleBackground]));
    dc.FillRect(a, CreateSolidBrush(settings.PrintColours[PrintColour::ChartBackground]));

    // Comes after the fills, which would cover it, and before the alignment turns to centred,
    // because names are placed by their left edge. Passing p.bottom keeps the legend in place when
    // the strip is extended.
    DrawPrintedLegend(page, a, p.bottom, curvePens);

    dc.SetBkMode(TRANSPARENT);
    dc.SetTextAlign(TA_CENTER | TA_TOP);

    const COLORREF gridColour = settings.PrintColours[PrintColour::Gridlines];
    const Pen gridSolidPen = CreatePen(static_cast<int>(PenStyle::Solid), 1, gridColour);
    const Pen gridDotPen = CreatePen(static_cast<int>(PenStyle::Dot), 1, gridColour);
    dc.SelectObject(gridSolidPen);

    if (settings.PrintOption == PrintChartAndInterpretation) {
        // The rules that close the chart off from the text sharing its page.
        if (settings.PrintSize != PrintFullPage)
            DrawLine(dc, a.left, p.bottom, a.right, LineDirection::Horizontal);
        if (settings.PrintSize == PrintQuarterPage) {
            DrawLine(dc, a.left, p.bottom, p.top, LineDirection::Vertical);
            DrawLine(dc, a.right, p.bottom, p.top, LineDirection::Vertical);
        }
    }

    const int daysInView = std::max<int>(settings.DaysInView, 1);
    // Eighths of a pixel keep rounding from adding up across the chart. For 1999 pixels and 30
    // days this gives 533, which falls short by a quarter of a pixel in all, where whole columns
    // of 66 would lose 19.
    const int dayWidthEighths = static_cast<int>((static_cast<std::int32_t>(a.right - a.left) * 8) / daysInView);

    // The day font is as high as a column is wide, counted in vertical pixels.
    const int dayWanted = std::min(((dayWidthEighths * dy) / dx) / 8, (9 * dy) / 25);
    CreateChartFont(dc, printer, PrintFont::Day, dayWanted);
    const TextMetrics dayMetrics = dc.GetTextMetrics();
    const int dayRowHeight = dayMetrics.tmHeight - dayMetrics.tmInternalLeading;

    // The month font is requested at the day font's height, so the day font has to be made first.
    CreateChartFont(dc, printer, PrintFont::Month, printer.PrintFontHeights[PrintFont::Day]);
    const int monthRowHeight = printer.PrintFontHeights[PrintFont::Month];
    const int labelBandHeight = 2 * dayRowHeight + monthRowHeight;

    // The origin moves to the curves' zero line in the middle of the curve area.
    dc.SetViewportOrg(p.left, (a.top + a.bottom - labelBandHeight) / 2);
    // Converted only after the origin has moved, so zero is the middle of the curves. An area from
    // 100 to 1100 with a band of 200 puts the origin at 500, giving a logical top of -400, a band
    // top of 400 and a bottom of 600.
    const Rect logical = dc.DPtoLP(a);
    const int bandTop = logical.bottom - labelBandHeight;
    const int chartTop = logical.top;

    DrawLine(dc, 0, bandTop, logical.right, LineDirection::Horizontal);
    DrawLine(dc, 0, logical.bottom - monthRowHeight, logical.right, LineDirection::Horizontal);
    DrawLine(dc, 0, logical.bottom, logical.right, LineDirection::Horizontal);
    DrawLine(dc, 0, chartTop, logical.right, LineDirection::Horizontal);
    DrawLine(dc, 0, 0, logical.right, LineDirection::Horizontal);

    ChartDrawing drawing;
    drawing.Chart = logical;
    drawing.DayWidthEighths = dayWidthEighths;
    drawing.ChartTop = chartTop;
    drawing.MonthRowHeight = monthRowHeight;
    drawing.BandTop = bandTop;
    drawing.DayRowHeight = dayRowHeight;
    drawing.GridDotPen = gridDotPen;
    drawing.GridSolidPen = gridSolidPen;
    drawing.DayFont = printer.PrintFonts[PrintFont::Day];
    drawing.MonthFont = printer.PrintFonts[PrintFont::Month];
    drawing.CurvePens = curvePens;
    drawing.FirstDay = page.Position.FirstDay;
    drawing.BirthDate = page.Position.BirthDate;
    drawing.DaysInView = daysInView;
    drawing.CycleCount = settings.CycleCount;
    // Only a pointer is handed over, so the settings must outlive the drawing.
    drawing.WaveTable = &settings.WaveTable;
    DrawChart(dc, drawing);

    // The old font and a stock pen are selected first, so that no font or pen is still in use by
    // the context when it is released.
    dc.SelectObject(remembered);
    for (const PrintFont font : {PrintFont::Day, PrintFont::Month, PrintFont::Legend})
        printer.PrintFonts[font] = Font{};
    dc.SelectObject(GetStockPen(StockObject::BlackPen));
}
