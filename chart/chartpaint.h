#pragma once

// The screen chart's paint: measures the client area, makes the day and month
// fonts and the pens, draws the rules of the label band and the zero line, hands
// the rest to DrawChart and frames the selected day. ChartLayout is what a paint
// leaves behind for the mouse and the legend: the chart's rectangle, the column
// width and the heights of the label band.
//
// It paints on a device context of any kind and knows nothing of the window: the
// window decides whether to paint at all (an empty names database, a minimized
// window) and places the legend after it.

#include "chart/chartposition.h"
#include "platform/gdi/gdi.h"

struct ChartSettings;
class DeviceContext;

// The tool bar row above the chart.
inline constexpr int ToolBarHeight = 42;

struct ChartLayout {
    Rect ChartRect;          // the client area below the tool bar, device pixels
    int DayWidthEighths = 0; // width of one column in eighths of a pixel
    int LabelBandHeight = 0;
    int MonthRowHeight = 0;
    int DayRowHeight = 0;
    int DayFontHeight = 0;
    int MonthFontHeight = 0;
};

// The rectangle of day column `column` (0 for the first day shown): from the
// top of the chart to the top of the month row, as the selected day's frame
// stands.
Rect DayColumnRect(const ChartLayout& layout, int column);

// Paints the chart of position into client and gives its layout.
ChartLayout PaintChart(DeviceContext& dc, const Rect& client, const ChartPosition& position,
                       const ChartSettings& settings);
