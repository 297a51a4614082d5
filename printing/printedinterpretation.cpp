/*
 * Writes the interpretation of the days in view as blocks of a dated heading and a message.
 * Neighbouring days with the same attribute index are first joined into runs, so a text is not
 * repeated day after day. PrintInterpretation then builds each block in one shared buffer,
 * measures it, moves to the next column or page if it does not fit, and draws it. An empty result
 * means that all runs were printed; otherwise the stop carries a code and sometimes a text.
 */
#include "printing/printedinterpretation.h"

#include "app/chartsettings.h"
#include "interpretation/attributeindex.h"
#include "interpretation/readmessage.h"
#include "model/cycles.h"
#include "platform/gdi/devicecontext.h"
#include "platform/printing/printercontext.h"
#include "printing/pagecontext.h"
#include "printing/pagelayout.h"
#include "printing/printeraccess.h"
#include "printing/printedpage.h"
#include "printing/printerstate.h"
#include "printing/textblock.h"

#include <algorithm>
#include <array>
#include <memory>
#include <span>

namespace {

constexpr COLORREF White = RGB(255, 255, 255);

// Days with equal keys share one text, which is why PrintInterpretation reads the message for the
// first day of a run only.
int KeyOf(DayNumber day, DayNumber birth)
{
    return AttributeIndexOf(CyclePhases(day, birth));
}

std::string_view ShortWeekday(DayNumber day)
{
    return WeekdayNames[static_cast<std::size_t>(WeekdayOf(day))].substr(0, 3);
}

// The text is written on white, so it stays readable over anything under it.
void SetTextState(DeviceContext& dc, const ChartSettings& settings)
{
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    dc.SetBkMode(OPAQUE);
    dc.SetBkColor(White);
    dc.SetTextColor(settings.PrintColours[PrintColour::InterpretationText]);
}

// A third as wide as high when the pixels are square: 48 by 16 at 300 pixels per inch.
LogFont TextFontDescription(const PrinterState& printer, int weight)
{
    LogFont font;
    font.Height = (4 * printer.PixelsPerInchY) / 25;
    font.Width = (4 * printer.PixelsPerInchX) / 75;
    font.Weight = weight;
    font.PitchAndFamily = VARIABLE_PITCH | FF_ROMAN;
    font.FaceName = "Times";
    return font;
}

} // namespace

std::vector<InterpretationRun> InterpretationRuns(DayNumber first, int daysInView, DayNumber birth)
{
    std::vector<InterpretationRun> runs;
    // The last day is included. A daysInView of 0 puts it before first, and the result is empty.
    const DayNumber last = first + daysInView - 1;
    for (DayNumber day = first; day <= last; ++day) {
        InterpretationRun run{day, day, KeyOf(day, birth)};
        // Stops on the run's last day, and the outer loop steps on to the next. Five days from 100
        // with keys 7, 7, 9, 9, 9 give the runs 100 to 101 and 102 to 104.
        while (day < last && KeyOf(day + 1, birth) == run.AttributeIndex)
            ++day;
        run.Last = day;
        runs.push_back(run);
    }
    return runs;
}

std::string RunHeading(DayNumber s, DayNumber e, bool& yearShown)
{
    const CalendarDate d1 = DateOfDayNumber(s);
    const CalendarDate d2 = DateOfDayNumber(e);
    std::string heading = std::string(ShortWeekday(s)) + " " + std::to_string(d1.Day) + " ";
    if (e != s) {
        // The first month is named only when it differs: a run from 31 May to 2 June names both,
        // one from 3 to 5 March names March once, at the end.
        if (d2.Month != d1.Month)
            heading += std::string(MonthNames[d1.Month]) + " ";
        heading += "- " + std::string(ShortWeekday(e)) + " " + std::to_string(d2.Day) + " ";
    }
    heading += MonthNames[d2.Month];
    // The year appears in the first heading, in a run that starts on 1 January and in one that
    // crosses into a new year, where only the closing year is given.
    if (!yearShown || (d1.Month == 1 && d1.Day == 1) || d1.Year != d2.Year) {
        heading += " " + std::to_string(d2.Year);
        yearShown = true;
    }
    heading += "\r\n\r\n";
    return heading;
}

int TextColumnCount(const PrinterState& printer, const ChartSettings& settings)
{
    if (settings.PrintSize == PrintQuarterPage && settings.PrintOption == PrintChartAndInterpretation)
        return 2;
    const int width = printer.PrintableWidth - printer.PageMargins[RightMargin] - printer.PageMargins[LeftMargin];
    // Exactly six inches still gives one column: at 300 pixels per inch, 1800 gives one and 1801
    // two.
    return width > 6 * printer.PixelsPerInchX ? 2 : 1;
}

std::optional<InterpretationStop> PrintInterpretation(PageContext& page, Rect textArea, int titleHeight)
{
    DeviceContext& dc = page.Dc;
    PrinterState& printer = page.Printer;
    ChartSettings& settings = page.Settings;
    const auto [lm, rm, tm, bm] = PageMarginPixels(printer);
    const int wp = printer.PrintableWidth;
    const int hp = printer.PrintableHeight;
    const int columnGap = (8 * printer.PixelsPerInchX) / 25;
    const bool besideQuarterChart =
        settings.PrintOption == PrintChartAndInterpretation && settings.PrintSize == PrintQuarterPage;

    printer.TextColumns = static_cast<std::int16_t>(TextColumnCount(printer, settings));

    TextBlockStyle style;
    style.TextFont = CreateFontIndirect(TextFontDescription(printer, FW_DONTCARE));
    style.HeadingFont = CreateFontIndirect(TextFontDescription(printer, FW_BOLD));
    // Each return below selects this font back first, so the context is not left holding a font
    // made here.
    const Font remembered = dc.SelectObject(style.TextFont);
    const TextMetrics metrics = dc.GetTextMetrics();
    style.LineHeight = metrics.tmHeight + metrics.tmExternalLeading;
    style.AverageWidth = metrics.tmAveCharWidth;
    style.MaximumWidth = metrics.tmMaxCharWidth;
    const int lineHeight = style.LineHeight;

    SetTextState(dc, settings);

    // Refers to the function's own copy of the rectangle. Its top is moved on later pages without
    // touching the caller's.
    Rect& p = textArea;
    Rect column = p;
    column.bottom -= lineHeight / 2;
    if (besideQuarterChart)
        column.top = (hp + tm - bm) / 2; // the first column starts below the chart
    column.top += lineHeight / 2;
    // The gap lies evenly about the middle: a width of 2400 with side margins of 150 and a gap of
    // 96 ends the first column at 1152, and the second starts at 1248.
    if (printer.TextColumns == 2)
        column.right = (wp + lm - rm - columnGap) / 2;
    int columnIndex = 1;

    auto textBlock = std::make_unique<std::array<char, TextBlockSize>>();
    // Kept across all headings and pages, so a new page alone does not bring the year back.
    bool yearShown = false;
    const DayNumber birth = page.Position.BirthDate;

    // At least one day is printed, even when DaysInView is 0 or less.
    for (const InterpretationRun& run :
         InterpretationRuns(page.Position.FirstDay, std::max<int>(settings.DaysInView, 1), birth)) {
        const std::string heading = RunHeading(run.First, run.Last, yearShown);
        std::array<char, TextBlockSize>& block = *textBlock;
        // Clears what the previous run left behind, as the text is taken up to the first zero
        // byte.
        block.fill('\0');
        // A heading is cut if need be so that at least one byte remains for the message.
        const std::size_t headingLength = std::min(heading.size(), TextBlockSize - 1);
        std::copy_n(heading.begin(), headingLength, block.begin());
        const std::span<char> room(block.data() + headingLength, TextBlockSize - headingLength);
        if (!ReadMessage(settings, page.Hooks.Owner, CyclePhases(run.First, birth), room)) {
            dc.SelectObject(remembered);
            return InterpretationStop{SP_APPABORT, {}};
        }
        const std::string_view text(block.data());

        // The height is used again after a move to another column or page, without a second
        // measurement, so it relies on the columns being equally wide.
        const int h = LayOutTextBlock(dc, text, column, style, TextBlockMode::Measure);
        // Compared with the whole text area, not with what is left of the column: a block too high
        // for that would not be helped by the next column.
        if (p.bottom - p.top - lineHeight / 2 < h) {
            dc.SelectObject(remembered);
            return InterpretationStop{SP_APPABORT, PageTooSmallText};
        }
        // A block is never split; if it does not fit under the previous one, the rest of the
        // column stays empty.
        if (column.top + h > column.bottom) {
            if (columnIndex < printer.TextColumns) {
                columnIndex = 2;
                // Starts from the top of the text area, which beside a quarter page chart is
                // higher than the first column's start.
                column.top = p.top + lineHeight / 2;
                column.left = column.right + columnGap;
                column.right = p.right;
            } else {
                // A negative result ends the printing and is handed on as the code, without a
                // text.
                const int r = FinishPage(page);
                if (r < 0) {
                    dc.SelectObject(remembered);
                    return InterpretationStop{r, {}};
                }
                // The alignment and colours are set again rather than relied on to outlast
                // FinishPage.
                SetTextState(dc, settings);
                column.left = lm;
                column.top = tm + titleHeight + lineHeight / 2;
                // Later pages have no chart above the text, so the second column must start just
                // under the title here too, not at the first page's height.
                p.top = column.top - lineHeight / 2;
                // The text stops half a line above the footer box, as on the
                // first page: the box is drawn over whatever stands there.
                column.bottom = hp - bm - FooterHeight(printer) - lineHeight / 2;
                // The second column had moved the right edge, so it is set afresh along with the
                // left.
                column.right = printer.TextColumns == 2 ? (wp + lm - rm - columnGap) / 2 : wp - rm;
                columnIndex = 1;
                // A block that does not fit even a fresh page would only start
                // page after empty page.
                if (column.top + h > column.bottom) {
                    dc.SelectObject(remembered);
                    return InterpretationStop{SP_APPABORT, PageTooSmallText};
                }
            }
        }
        // Drawing returns the height used, and the next block starts right below it.
        column.top += LayOutTextBlock(dc, text, column, style, TextBlockMode::Draw);
    }

    // The page written last is not finished here; FinishPage is called above only to make room for
    // a further block.
    dc.SelectObject(remembered);
    return std::nullopt;
}
