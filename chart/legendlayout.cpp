/*
 * Measures, places and paints the legend without keeping any state between calls. The font
 * description goes to both MeasureLegend and PaintLegend, so the measured widths hold for the
 * names as painted; the size then goes to PlaceLegendRect. The fixed columns tie measuring to
 * painting, so change them together.
 */
#include "chart/legendlayout.h"

#include "app/chartsettings.h"
#include "chart/chartdrawing.h"
#include "model/cycles.h"
#include "platform/gdi/devicecontext.h"

#include <algorithm>

LogFont LegendFontDescription(int systemFontHeight)
{
    LogFont font;
    // Multiplying first keeps the integer division from giving zero: a height of 16 gives 144 / 10
    // = 14. A positive height means the whole character cell, internal leading included.
    font.Height = systemFontHeight * 9 / 10;
    font.PitchAndFamily = DEFAULT_PITCH | FF_SWISS;
    return font;
}

LegendSize MeasureLegend(DeviceContext& dc, const LogFont& font, int cycleCount)
{
    // The font must be selected before anything is measured, since extents and metrics are those
    // of the selected font.
    const Font replaced = dc.SelectObject(CreateFontIndirect(font));
    int widest = 0;
    int textHeight = 0;
    // Every name is measured, so the legend keeps its width with three curves.
    for (int k = 1; k <= CycleTotal; ++k) {
        const Size extent = dc.GetTextExtent(CycleNames[k]);
        widest = std::max(widest, extent.cx);
        textHeight = extent.cy;
    }
    const TextMetrics metrics = dc.GetTextMetrics();
    dc.SelectObject(replaced);

    const int line = metrics.tmHeight - metrics.tmInternalLeading + 1;
    LegendSize size;
    // Names are painted from x = 88, which leaves 8 pixels to the right of the widest one.
    size.Width = widest + 96;
    // A twentieth is added for room: 4 lines of 14 give 56 * 21 / 20 = 58.
    size.Height = line * cycleCount * 21 / 20;
    size.TextHeight = textHeight;
    return size;
}

Rect PlaceLegendRect(const Rect& mainWindow, const LegendSize& size, int frameWidth, int labelBandHeight)
{
    Rect place;
    place.left = mainWindow.right - size.Width - frameWidth - 8;
    // With a bottom of 600, a height of 58, a band of 20 and text 16 high, the top is 490.
    place.top = mainWindow.bottom - size.Height - labelBandHeight - 2 * size.TextHeight;
    place.right = place.left + size.Width;
    place.bottom = place.top + size.Height;
    return place;
}

void PaintLegend(DeviceContext& dc, const Rect& client, const LogFont& font, const ChartSettings& settings)
{
    const COLORREF background = settings.DisplayColours[DisplayColour::LegendBackground];
    const Brush brush = CreateSolidBrush(background);
    // An edge in the background's own colour lets the first rectangle fill the client area without
    // a visible outline.
    const Pen edge = CreatePen(static_cast<int>(PenStyle::Solid), 2, background);
    const Brush replacedBrush = dc.SelectObject(brush);
    const Pen replacedPen = dc.SelectObject(edge);
    dc.Rectangle(client.left, client.top, client.right, client.bottom);

    // A thin black frame with the background inside it, and a grey shadow along
    // the bottom and right edges.
    dc.SelectObject(GetStockPen(StockObject::BlackPen));
    // Stopping 2 pixels short at the right and bottom leaves the strip the shadow is drawn in.
    dc.Rectangle(client.left, client.top, client.right - 2, client.bottom - 2);
    const Pen shadow = CreatePen(static_cast<int>(PenStyle::Solid), 2, RGB(130, 130, 130));
    dc.SelectObject(shadow);
    dc.MoveTo(client.left + 3, client.bottom - 1);
    dc.LineTo(client.right - 1, client.bottom - 1);
    dc.LineTo(client.right - 1, client.top + 3);
    dc.SelectObject(replacedPen);
    dc.SelectObject(replacedBrush);

    const Font replacedFont = dc.SelectObject(CreateFontIndirect(font));
    const int a = dc.GetTextMetrics().tmAscent;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(settings.DisplayColours[DisplayColour::Text]);
    for (int i = 1; i <= settings.CycleCount && i <= CycleTotal; ++i) {
        // Rows are one ascent apart, not one cell: an ascent of 13 puts them at 0, 13 and 26.
        const int y = (i - 1) * a;
        const Pen sample = CreatePen(settings.CurvePenStyles[i], settings.DisplayPenWidth, settings.DisplayColours[i]);
        const Pen replaced = dc.SelectObject(sample);
        // Seven tenths of the ascent sets the sample beside the letters' lower half: 9 pixels down
        // for an ascent of 13.
        DrawLine(dc, 8, y + a * 7 / 10, 79, LineDirection::Horizontal);
        dc.TextOut(88, y, CycleNames[i]);
        dc.SelectObject(replaced);
    }
    dc.SelectObject(replacedFont);
}
