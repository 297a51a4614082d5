/*
 * Turns the printer's measures and margins and the chosen print option and size into footer and
 * title heights, page rectangles and chart fonts. Nearly everything is worked out afresh from
 * PrinterState on each call; only CreateChartFont changes anything, storing the font and its cell
 * height there. PageRegions takes the title height as an argument, so the title is sized before
 * the page is divided.
 */
#include "printing/pagelayout.h"

#include "app/chartsettings.h"
#include "platform/gdi/devicecontext.h"
#include "printing/printerstate.h"

#include <algorithm>

namespace {

// A size in 1/25 inch as vertical pixels.
int Twentyfifths(int v, const PrinterState& printer)
{
    // Multiplying first loses less to rounding: 4 steps at 360 pixels per inch give 1440 / 25 =
    // 57, while 360 / 25 = 14 taken 4 times would give 56.
    return (v * printer.PixelsPerInchY) / 25;
}

// Guards the divisions of a record that was never measured.
int NonZero(int value)
{
    return value != 0 ? value : 1;
}

} // namespace

int FooterHeight(const PrinterState& printer)
{
    return Twentyfifths(4, printer);
}

int TitleFontHeight(const PrinterState& printer, const ChartSettings& settings)
{
    int a = printer.PrintableHeight - printer.PageMargins[BottomMargin] - printer.PageMargins[TopMargin];
    if (settings.PrintOption == PrintChartOnly && settings.PrintSize != PrintFullPage)
        a /= 2;
    const PrintFontLimit& limit = PrintFontLimits[PrintFont::Title];
    // At 300 pixels per inch the bounds are 48 and 108: a height of 3000 gives 130, lowered to
    // 108, and its half, 1500, gives 65, which stands.
    return std::max(std::min(a / limit.Divisor, Twentyfifths(limit.Largest, printer)),
                    Twentyfifths(limit.Smallest, printer));
}

MarginPixels PageMarginPixels(const PrinterState& printer)
{
    return MarginPixels{printer.PageMargins[LeftMargin], printer.PageMargins[RightMargin],
                        printer.PageMargins[TopMargin], printer.PageMargins[BottomMargin]};
}

PageAreas PageRegions(const PrinterState& printer, const ChartSettings& settings, int titleHeight)
{
    const auto [lm, rm, tm, bm] = PageMarginPixels(printer);
    const int wp = printer.PrintableWidth;
    const int hp = printer.PrintableHeight;
    // Half way between the margins: a height of 3000 with 100 above and 200 below gives 1450. The
    // title plays no part in it, so a higher title shortens the chart's half and not the text's.
    const int mid = (hp + tm - bm) / 2;
    const int centre = (wp + lm - rm) / 2;

    PageAreas areas;
    areas.ChartArea = {lm, tm + titleHeight, wp - rm, hp - bm - FooterHeight(printer)};
    areas.TextArea = areas.ChartArea;
    if (settings.PrintSize != PrintFullPage && settings.PrintOption != PrintInterpretationOnly) {
        // The chart takes the upper half; the footer space stays free under it.
        areas.ChartArea.bottom = mid - FooterHeight(printer);
        areas.TextArea.top = mid;
    }
    if (settings.PrintSize == PrintQuarterPage) {
        areas.ChartArea.right = centre;
        if (settings.PrintOption == PrintChartAndInterpretation) {
            // Set in by 1/25 inch, so the lines that close it off stand clear of
            // the frame; the right column of text starts beside it.
            areas.ChartArea.top += printer.PixelsPerInchY / 25;
            areas.ChartArea.left += printer.PixelsPerInchX / 25;
            // Replaces the middle line set above. The area keeps its full width;
            // PrintInterpretation splits it into columns and starts the first below the chart.
            areas.TextArea.top = areas.ChartArea.top;
        }
    }
    return areas;
}

LogFont PrintedFontDescription(int height, const PrinterState& printer)
{
    LogFont font;
    font.Height = height;
    // The height is first turned into horizontal pixels: 108 at 600 by 300 pixels per inch becomes
    // 216, a third of which is 72.
    font.Width = ((height * printer.PixelsPerInchX) / NonZero(printer.PixelsPerInchY)) / 3;
    font.PitchAndFamily = PrintFontPitchAndFamily;
    font.FaceName = PrintFontFace;
    return font;
}

int ChartFontHeight(PrintFont font, int wantedHeight, const PrinterState& printer)
{
    const PrintFontLimit& limit = PrintFontLimits[font];
    const int height = std::min(wantedHeight / limit.Divisor, Twentyfifths(limit.Largest, printer));
    return std::max(height, Twentyfifths(limit.Smallest, printer));
}

Font CreateChartFont(DeviceContext& dc, PrinterState& printer, PrintFont font, int wantedHeight)
{
    const int height = ChartFontHeight(font, wantedHeight, printer);
    printer.PrintFonts[font] = CreateFontIndirect(PrintedFontDescription(height, printer));
    // GetTextMetrics reports on the selected font, so selecting comes before measuring. The new
    // font stays selected until the caller puts the returned one back.
    const Font replaced = dc.SelectObject(printer.PrintFonts[font]);
    printer.PrintFontHeights[font] = static_cast<std::int16_t>(dc.GetTextMetrics().tmHeight);
    return replaced;
}
