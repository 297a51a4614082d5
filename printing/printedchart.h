#pragma once

// The printed chart: the pens of the curves after the print line type, the
// filled chart area and legend strip, the legend of the cycles, the rules that
// close the chart off from the interpretation on a shared page, and the grid,
// labels and curves, drawn by the same DrawChart as the screen with the
// printer's measures and fonts. The printed chart has no frame for the selected
// day.
//
// It leaves the viewport origin moved to the chart's zero line; the caller puts
// it back. Every pen, brush and font it makes is released before it returns.

#include "model/cycles.h"
#include "platform/gdi/gdi.h"

#include <array>

struct ChartSettings;
struct PageContext;

// The curve pens of the printout: width PrintPenWidth, the cycle's colour, and
// solid unless the line type is broken (solid, dashed, dotted, dash-dot).
CycleTable<Pen> PrintCurvePens(const ChartSettings& settings);

// Where the legend's items stand: one row when all cycles fit across the chart,
// else two; none when fewer than two items fit.
struct LegendPlacement {
    bool Shown = false;
    int ItemWidth = 0;
    int Y1 = 0; // the first row: Physical and Emotional
    int Y2 = 0; // the second row, or the first again when there is one row
    std::array<int, CycleTotal> X{};
    friend bool operator==(const LegendPlacement&, const LegendPlacement&) = default;
};

// The placement of count items whose widest name is nameWidth across the chart
// from left to right, in a strip whose bottom is bottom, with legend text
// lineHeight high.
LegendPlacement PlaceLegend(int count, int nameWidth, int left, int right, int bottom, int lineHeight);

// The legend in the strip under chart (device coordinates, the legend font
// selected), with the printed chart's rectangle whose bottom is stripBottom.
void DrawPrintedLegend(PageContext& page, const Rect& chart, int stripBottom,
                       const CycleTable<Pen>& curvePens);

// Draws the whole chart into chartArea.
void DrawPrintedChart(PageContext& page, const Rect& chartArea);
