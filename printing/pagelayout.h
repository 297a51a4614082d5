#pragma once

// The division of a printed page: the heights of the footer and of the title,
// the rectangles of the chart and of the start of the interpretation for the
// chosen print option and size, and the fonts of the printed chart, all in
// printer pixels from the top left corner of the printable area, with integer
// arithmetic throughout. Sizes on paper are steps of 1/25 inch at the printer's
// resolution.
//
// It measures and creates fonts only; it draws nothing.

#include "platform/gdi/gdi.h"
#include "printing/printerstate.h"

#include <array>

struct ChartSettings;
class DeviceContext;

// The chart's rectangle, and the rectangle the interpretation starts in on the
// first page.
struct PageAreas {
    Rect ChartArea;
    Rect TextArea;
    friend bool operator==(const PageAreas&, const PageAreas&) = default;
};

// The limits of the printed chart's fonts in 1/25 inch, and the divisor of
// the height each is wanted from.
struct PrintFontLimit {
    int Largest = 0;
    int Smallest = 0;
    int Divisor = 1;
};
inline constexpr PrintFontTable<PrintFontLimit> PrintFontLimits = {
    PrintFontLimit{9, 4, 23}, // Title
    PrintFontLimit{6, 0, 1},  // Day
    PrintFontLimit{6, 2, 1},  // Month
    PrintFontLimit{5, 3, 27}, // Legend
};

inline constexpr const char* PrintFontFace = "Helvetica";
inline constexpr std::uint8_t PrintFontPitchAndFamily = VARIABLE_PITCH | FF_SWISS; // 34

// 4/25 inch: the footer box, and the space kept free for it.
int FooterHeight(const PrinterState& printer);

// The page margins of printer in pixels, each from its edge of the printable area.
struct MarginPixels {
    int Left = 0;
    int Right = 0;
    int Top = 0;
    int Bottom = 0;
};
MarginPixels PageMarginPixels(const PrinterState& printer);

// The page title's font height: 1/23 of the height between the margins (of
// half of it for a chart alone on part of the page), between 4/25 and 9/25
// inch.
int TitleFontHeight(const PrinterState& printer, const ChartSettings& settings);

// Where the chart and the interpretation go, below a title titleHeight high.
PageAreas PageRegions(const PrinterState& printer, const ChartSettings& settings, int titleHeight);

// The description of a page font of the given height: Helvetica, proportional,
// a third as wide as high, corrected for the aspect of the printer's pixels.
LogFont PrintedFontDescription(int height, const PrinterState& printer);

// The height the day, month or legend font is made at when wanted at
// wantedHeight: divided by its divisor, lowered to its largest and then raised
// to its smallest size, so the smallest wins when they cross.
int ChartFontHeight(PrintFont font, int wantedHeight, const PrinterState& printer);

// Makes font for wantedHeight, selects it into dc and keeps it and its cell
// height in PrintFonts and PrintFontHeights. Gives the font it replaced.
Font CreateChartFont(DeviceContext& dc, PrinterState& printer, PrintFont font, int wantedHeight);
