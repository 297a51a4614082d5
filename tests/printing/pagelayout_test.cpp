/*
 * Checks the page layout against pixel numbers worked out by hand: how a page divides into chart
 * and text areas, how tall the title, footer and chart fonts come out, and what FinishPage draws,
 * answers and restores. A test calls UsePrinter before it asks for a height, since heights follow
 * from the resolution and margins held in Printer. The FinishPage tests go through Page(), whose
 * hooks move the recorded calls into Pages and clear Dc when the page ends. Drawing is therefore
 * read from Pages[0] and not from Dc, and the order of the hook calls from Events.
 */
#include "printing/pagelayout.h"

#include "printing/printedpage.h"
#include "tests/printing/pagefixture.h"

#include <ostream>

namespace {

using Kind = RecordingContext::Kind;

// One printer and print choice with the areas expected from them. Both areas are compared even
// when the option prints just one: a half-page chart alone still gives the lower half as its text
// area. The right edge is the printable width less the right margin, 2400 - 75 = 2325. The bottom
// is the printable height less margin and footer, 3150 - 75 - 48 = 3027.
struct RegionCase {
    const char* Name;
    PrinterPage Printer;
    std::uint16_t Option;
    std::uint16_t Size;
    int TitleHeight;
    Rect Chart;
    Rect Text;
};

// Lets a failed test print the case's name; without it the test library would dump the bytes of
// the struct.
std::ostream& operator<<(std::ostream& out, const RegionCase& c)
{
    return out << c.Name;
}

// Letter at 300 dpi with 1/4 inch margins: mid 1575, centre 1200, footer 48.
// At 120 × 72 dpi: mid 378, centre 480, footer 11.
const RegionCase RegionCases[] = {
    {"ChartOnlyFull300", Letter300, PrintChartOnly, PrintFullPage, 108, {75, 183, 2325, 3027}, {75, 183, 2325, 3027}},
    {"ChartOnlyHalf300", Letter300, PrintChartOnly, PrintHalfPage, 65, {75, 140, 2325, 1527}, {75, 1575, 2325, 3027}},
    {"ChartOnlyQuarter300", Letter300, PrintChartOnly, PrintQuarterPage, 65, {75, 140, 1200, 1527},
     {75, 1575, 2325, 3027}},
    {"TextOnlyFull300", Letter300, PrintInterpretationOnly, PrintFullPage, 108, {75, 183, 2325, 3027},
     {75, 183, 2325, 3027}},
    {"TextOnlyHalf300", Letter300, PrintInterpretationOnly, PrintHalfPage, 108, {75, 183, 2325, 3027},
     {75, 183, 2325, 3027}},
    {"TextOnlyQuarter300", Letter300, PrintInterpretationOnly, PrintQuarterPage, 108, {75, 183, 1200, 3027},
     {75, 183, 2325, 3027}},
    {"BothFull300", Letter300, PrintChartAndInterpretation, PrintFullPage, 108, {75, 183, 2325, 3027},
     {75, 183, 2325, 3027}},
    {"BothHalf300", Letter300, PrintChartAndInterpretation, PrintHalfPage, 108, {75, 183, 2325, 1527},
     {75, 1575, 2325, 3027}},
    {"BothQuarter300", Letter300, PrintChartAndInterpretation, PrintQuarterPage, 108, {87, 195, 1200, 1527},
     {75, 195, 2325, 3027}},
    {"ChartOnlyFull120x72", Letter120x72, PrintChartOnly, PrintFullPage, 25, {30, 43, 930, 727}, {30, 43, 930, 727}},
    {"ChartOnlyHalf120x72", Letter120x72, PrintChartOnly, PrintHalfPage, 15, {30, 33, 930, 367}, {30, 378, 930, 727}},
    {"TextOnlyHalf120x72", Letter120x72, PrintInterpretationOnly, PrintHalfPage, 25, {30, 43, 930, 727},
     {30, 43, 930, 727}},
    {"BothHalf120x72", Letter120x72, PrintChartAndInterpretation, PrintHalfPage, 25, {30, 43, 930, 367},
     {30, 378, 930, 727}},
    {"BothQuarter120x72", Letter120x72, PrintChartAndInterpretation, PrintQuarterPage, 25, {34, 45, 480, 367},
     {30, 45, 930, 727}},
};

class PageRegionsTest : public PageFixture, public testing::WithParamInterface<RegionCase> {};

// BothQuarter300 traced: the title takes 108, so the areas would start at 75 + 108 = 183, but 12
// pixels more are left free and both start at 195. The chart is moved 12 to the right as well, to
// 87, while the text keeps the margin of 75. At 120 × 72 dpi the same gaps are 4 and 2 pixels, a
// twenty-fifth of an inch cut to whole pixels in each direction. An upper half ends a footer's
// height above the middle, 1575 - 48 = 1527.
TEST_P(PageRegionsTest, DividesThePageForOptionAndSize)
{
    const RegionCase& c = GetParam();
    UsePrinter(c.Printer);
    UseOptions(c.Option, c.Size);
    // Must follow UseOptions, because the title's height depends on the option and size.
    // PageRegions takes it as an argument, so a wrong height here would shift the tops below too.
    const int th = TitleFontHeight(Printer, *Settings);
    EXPECT_EQ(th, c.TitleHeight);
    const PageAreas areas = PageRegions(Printer, *Settings, th);
    EXPECT_EQ(areas.ChartArea, c.Chart);
    EXPECT_EQ(areas.TextArea, c.Text);
}

INSTANTIATE_TEST_SUITE_P(Pages, PageRegionsTest, testing::ValuesIn(RegionCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The print dialog's tests have a struct of the same name with other fields; the unnamed
// namespaces keep the two apart when both are linked into one program.
struct TitleCase {
    int Height; // printable height, 300 dpi, margins of 75 each
    std::uint16_t Option;
    std::uint16_t Size;
    int Expected;
};

class TitleFontHeightTest : public PageFixture, public testing::WithParamInterface<TitleCase> {};

// The height shared out is the printable height less both margins, and half of that for a chart
// printed alone on a half or quarter page. 3150 leaves 3000, and 3000/23 = 130 is capped at 108;
// its half gives 1500/23 = 65. 1950 leaves 1800, whose half gives 900/23 = 39, raised to 48. The
// limits are those at 300 dpi; the region cases show the cap as 25 at 72 dpi.
TEST_P(TitleFontHeightTest, IsATwentyThirdBetweenTheLimits)
{
    const TitleCase& c = GetParam();
    PrinterPage page = Letter300;
    page.Height = c.Height;
    UsePrinter(page);
    UseOptions(c.Option, c.Size);
    EXPECT_EQ(TitleFontHeight(Printer, *Settings), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Heights, TitleFontHeightTest,
                         testing::Values(TitleCase{3150, PrintChartAndInterpretation, PrintFullPage, 108}, // capped
                                         TitleCase{1950, PrintChartAndInterpretation, PrintHalfPage, 78},  // 1800/23
                                         TitleCase{1950, PrintChartOnly, PrintHalfPage, 48}, // 900/23 raised
                                         TitleCase{3150, PrintChartOnly, PrintQuarterPage, 65},            // 1500/23
                                         TitleCase{3150, PrintChartOnly, PrintFullPage, 108},
                                         TitleCase{600, PrintInterpretationOnly, PrintFullPage, 48}));

// Only the vertical resolution counts: 300 × 4 / 25 = 48, and 72 × 4 / 25 = 11.52, cut to 11.
// Taking the 120 dpi across would give 19.
TEST_F(PageFixture, FooterIsFourTwentyfifthsOfAnInch)
{
    UsePrinter(Letter300);
    EXPECT_EQ(FooterHeight(Printer), 48);
    UsePrinter(Letter120x72);
    EXPECT_EQ(FooterHeight(Printer), 11);
}

// Wanted is not always a height: for the legend it is 27 times the height, so 27 × 50 asks for 50
// pixels. The legend is then held between 36 and 60 and the month between 24 and 72. The day is
// capped at 72, but 12 passes as it is.
struct ChartFontCase {
    PrintFont Font;
    int Wanted;
    int Expected; // at 300 dpi
};

class ChartFontHeightTest : public PageFixture, public testing::WithParamInterface<ChartFontCase> {};

TEST_P(ChartFontHeightTest, KeepsWithinTheFontsLimits)
{
    UsePrinter(Letter300);
    const ChartFontCase& c = GetParam();
    EXPECT_EQ(ChartFontHeight(c.Font, c.Wanted, Printer), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Limits, ChartFontHeightTest,
                         testing::Values(ChartFontCase{PrintFont::Legend, 27 * 50, 50},
                                         ChartFontCase{PrintFont::Legend, 27 * 100, 60},
                                         ChartFontCase{PrintFont::Legend, 27 * 10, 36},
                                         ChartFontCase{PrintFont::Day, 500, 72}, ChartFontCase{PrintFont::Day, 12, 12},
                                         ChartFontCase{PrintFont::Month, 12, 24},
                                         ChartFontCase{PrintFont::Month, 40, 40},
                                         ChartFontCase{PrintFont::Month, 100, 72}));

// CreateChartFont leaves the new font selected and hands back the one it replaced, so that the
// caller can restore it. It also keeps the font in the legend's slot, 4, of PrintFonts.
TEST_F(PageFixture, ChartFontIsSelectedAndMeasured)
{
    UsePrinter(Letter300);
    const Font before = Dc.CurrentFont();
    const Font replaced = CreateChartFont(Dc, Printer, PrintFont::Legend, 27 * 50);
    EXPECT_EQ(replaced, before);
    const LogFont& d = Printer.PrintFonts[4].Description;
    EXPECT_EQ(Dc.CurrentFont(), Printer.PrintFonts[4]);
    EXPECT_EQ(d.Height, 50);
    // A third of the height, cut: 50 / 3 = 16.
    EXPECT_EQ(d.Width, 16);
    // VARIABLE_PITCH (2) together with FF_SWISS (32).
    EXPECT_EQ(d.PitchAndFamily, 34);
    EXPECT_EQ(d.FaceName, "Helvetica");
    EXPECT_EQ(d.Weight, 0);
    // The stored height is the one measured on the context after selection, which need not equal
    // the 50 asked for.
    EXPECT_EQ(Printer.PrintFontHeights[4], Dc.GetTextMetrics().tmHeight);
}

// Pixels at 120 × 72 dpi are taller than they are wide, so a letter needs more of them across to
// keep its shape; square pixels would give 36 / 3 = 12.
TEST_F(PageFixture, FontWidthFollowsThePixelAspect)
{
    UsePrinter(Letter120x72);
    EXPECT_EQ(PrintedFontDescription(36, Printer).Width, 20); // (36 × 120 / 72) / 3
}

// FinishPage: frame, title and footer, then the page end.
struct FrameCase {
    const char* Name;
    std::uint16_t Option;
    std::uint16_t Size;
    int PageNumber;
    // True when the title stands in a narrow box on the frame's top line, false when it fills a
    // band across the whole width. With chart and interpretation together, the first full or half
    // page has the band, and later pages and the quarter format have the box.
    bool Boxed;
    Rect Page; // the part of the page framed
};

std::ostream& operator<<(std::ostream& out, const FrameCase& c)
{
    return out << c.Name;
}

const FrameCase FrameCases[] = {
    {"BothFullFirst", PrintChartAndInterpretation, PrintFullPage, 1, false, {75, 75, 2325, 3075}},
    {"BothFullLater", PrintChartAndInterpretation, PrintFullPage, 2, true, {75, 75, 2325, 3075}},
    {"BothHalfFirst", PrintChartAndInterpretation, PrintHalfPage, 1, false, {75, 75, 2325, 3075}},
    {"BothQuarterFirst", PrintChartAndInterpretation, PrintQuarterPage, 1, true, {75, 75, 2325, 3075}},
    {"TextOnlyFirst", PrintInterpretationOnly, PrintFullPage, 1, true, {75, 75, 2325, 3075}},
    {"ChartOnlyFull", PrintChartOnly, PrintFullPage, 1, false, {75, 75, 2325, 3075}},
    {"ChartOnlyHalf", PrintChartOnly, PrintHalfPage, 1, false, {75, 75, 2325, 1575}},
    {"ChartOnlyQuarter", PrintChartOnly, PrintQuarterPage, 1, false, {75, 75, 1200, 1575}},
};

class FinishPageTest : public PageFixture, public testing::WithParamInterface<FrameCase> {};

// The rectangles are told apart only by their order: frame, title, footer. A change of the drawing
// order in FinishPage would break the indexes here even if the page looked the same.
TEST_P(FinishPageTest, FramesTitlesAndFootsThePage)
{
    const FrameCase& c = GetParam();
    UsePrinter(Letter300);
    UseOptions(c.Option, c.Size);
    Printer.PageNumber = static_cast<std::int16_t>(c.PageNumber);
    // Three different colours show which entry goes where: 7 fills the title, 9 colours both texts
    // and 11 draws the frame.
    Settings->PrintColours[7] = RGB(200, 200, 255);
    Settings->PrintColours[9] = RGB(0, 0, 128);
    Settings->PrintColours[11] = RGB(128, 0, 0);
    const int th = TitleFontHeight(Printer, *Settings);
    PageContext page = Page();
    EXPECT_EQ(FinishPage(page), 1);
    ASSERT_EQ(Pages.size(), 1u);
    const auto& calls = Pages[0];
    std::vector<RecordingContext::Call> rects;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(rects),
                 [](const auto& call) { return call.What == Kind::Rectangle; });
    ASSERT_EQ(rects.size(), 3u) << Dc.Dump();

    const Rect& q = c.Page;
    const Rect frame = rects[0].DeviceRect();
    // For a boxed title of height 108 the top is 75 + 2 + 54 = 131, so the line meets the box at
    // half its height. The bottom, 3075 - 24 = 3051, likewise runs through the middle of the
    // 48-pixel footer.
    EXPECT_EQ(frame, (Rect{q.left, q.top + 2 + (c.Boxed ? th / 2 : 0), q.right, q.bottom - 24}));
    EXPECT_EQ(rects[0].SelectedPen, CreatePen(0, 1, RGB(128, 0, 0)));
    // A hollow brush is needed because the frame is drawn after the page's contents and a filled
    // one would cover them.
    EXPECT_EQ(rects[0].SelectedBrush, GetStockBrush(StockObject::HollowBrush));

    const Rect title = rects[1].DeviceRect();
    EXPECT_EQ(title.top, q.top + 2);
    EXPECT_EQ(title.bottom, q.top + th);
    EXPECT_EQ(rects[1].SelectedBrush, CreateSolidBrush(RGB(200, 200, 255)));
    if (c.Boxed) {
        EXPECT_GT(title.left, q.left);
        EXPECT_LT(title.right, q.right);
        // One pixel of play, since a box of odd width cannot be centred exactly.
        EXPECT_LE(std::abs(title.left + title.right - (q.left + q.right)), 1);
    } else {
        EXPECT_EQ(title.left, q.left);
        EXPECT_EQ(title.right, q.right);
    }

    const Rect footer = rects[2].DeviceRect();
    EXPECT_EQ(footer.bottom, q.bottom);
    EXPECT_EQ(footer.Height(), 48);
    EXPECT_LE(std::abs(footer.left + footer.right - (q.left + q.right)), 1);

    const auto texts = TextsIn(calls);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].Text, Printer.PrintTitle);
    EXPECT_EQ(texts[0].DevicePoints[0], (Point{(q.left + q.right) / 2, q.top}));
    EXPECT_EQ(texts[0].SelectedFont.Description.Height, th);
    EXPECT_EQ(texts[0].TextColour, RGB(0, 0, 128));
    EXPECT_EQ(texts[0].Align, TA_CENTER | TA_TOP);
    EXPECT_EQ(texts[1].Text, "Ondulor V1.2");
    EXPECT_EQ(texts[1].DevicePoints[0], (Point{(q.left + q.right) / 2, q.bottom - 48}));
    EXPECT_EQ(texts[1].SelectedFont.Description.Height, 48);
    EXPECT_EQ(texts[1].SelectedFont.Description.Width, 16);
    EXPECT_EQ(texts[1].TextColour, RGB(0, 0, 128));
}

INSTANTIATE_TEST_SUITE_P(Pages, FinishPageTest, testing::ValuesIn(FrameCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The counter goes up between the page end and the display, so the number shown is that of the
// next page, 2, and messages are pumped last. FinishPage must also put back the font, pen and
// brush it found, or later drawing would go on with those of the frame.
TEST_F(PageFixture, FinishPageEndsCountsAndShowsThePage)
{
    UsePrinter(Letter300);
    const Font before = Dc.CurrentFont();
    PageContext page = Page();
    EXPECT_EQ(FinishPage(page), 1);
    EXPECT_EQ(Printer.PageNumber, 2);
    EXPECT_EQ(Events, (std::vector<std::string>{"end page", "page 2", "pump"}));
    EXPECT_EQ(Dc.CurrentFont(), before);
    EXPECT_EQ(Dc.CurrentPen(), GetStockPen(StockObject::BlackPen));
    EXPECT_EQ(Dc.CurrentBrush(), GetStockBrush(StockObject::WhiteBrush));
}

// A title of 40 wide letters, boxed and in a band, on a quarter and a full
// page; and a title of ordinary letters, which fits as it is.
struct LongTitleCase {
    const char* Name;
    std::string Title;
    std::uint16_t Option;
    std::uint16_t Size;
    bool Shrinks;
};

std::ostream& operator<<(std::ostream& out, const LongTitleCase& c)
{
    return out << c.Name;
}

class LongTitleTest : public PageFixture, public testing::WithParamInterface<LongTitleCase> {};

// FinishPage is free to choose a smaller font, but the band or box keeps the height th that the
// page areas were laid out for. Only the letters shrink, and they are then centred in it: a height
// of 80 in a band of 108 would start 14 pixels lower.
TEST_P(LongTitleTest, ShrinksUntilItFitsTheFrame)
{
    const LongTitleCase& c = GetParam();
    UsePrinter(Letter300);
    UseOptions(c.Option, c.Size);
    Printer.PrintTitle = c.Title;
    const int th = TitleFontHeight(Printer, *Settings);
    PageContext page = Page();
    EXPECT_EQ(FinishPage(page), 1);
    ASSERT_EQ(Pages.size(), 1u);
    std::vector<RecordingContext::Call> rects;
    std::copy_if(Pages[0].begin(), Pages[0].end(), std::back_inserter(rects),
                 [](const auto& call) { return call.What == Kind::Rectangle; });
    ASSERT_EQ(rects.size(), 3u);
    const Rect frame = rects[0].DeviceRect();
    const Rect box = rects[1].DeviceRect();
    EXPECT_GE(box.left, frame.left);
    EXPECT_LE(box.right, frame.right);
    EXPECT_EQ(box.bottom, 75 + th); // the band or box keeps its height

    const auto title = TextsIn(Pages[0]).front();
    ASSERT_EQ(title.Text, Printer.PrintTitle);
    // FinishPage has restored the old font, so the title's own must be selected again before its
    // width is measured.
    Dc.SelectObject(title.SelectedFont);
    const int width = Dc.GetTextExtent(title.Text).cx;
    const int middle = (frame.left + frame.right) / 2;
    EXPECT_GE(middle - width / 2, frame.left) << "the title runs past the frame's left";
    EXPECT_LE(middle + width / 2, frame.right) << "the title runs past the frame's right";
    const int height = title.SelectedFont.Description.Height;
    if (c.Shrinks) {
        EXPECT_LT(height, th);
        EXPECT_GT(height, th / 2);
        // It stands in the middle of the band.
        EXPECT_EQ(title.DevicePoints[0].y, 75 + (th - height) / 2);
    } else {
        EXPECT_EQ(height, th);
        EXPECT_EQ(title.DevicePoints[0].y, 75);
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, LongTitleTest,
                         testing::Values(LongTitleCase{"QuarterBoxed", std::string(40, 'W'), PrintChartAndInterpretation,
                                                       PrintQuarterPage, true},
                                         LongTitleCase{"QuarterBand", std::string(40, 'W'), PrintChartOnly,
                                                       PrintQuarterPage, true},
                                         LongTitleCase{"FullBand", std::string(40, 'W'), PrintChartOnly, PrintFullPage, true},
                                         LongTitleCase{"OrdinaryTitle", "Ondulor biorhythms for Ada Lovelace",
                                                       PrintChartOnly, PrintQuarterPage, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct PageEndCase {
    int Answer;
    bool CancelledAtPump;
    bool CancelledBefore;
    int Expected;
};

class PageEndTest : public PageFixture, public testing::WithParamInterface<PageEndCase> {};

// A cancel, set before or during the pump, turns an answer of 1 or 0 into -2, the value of
// SP_APPABORT. A spooler error is kept even when the user cancels too, so that the real cause
// reaches the caller.
TEST_P(PageEndTest, GivesTheAnswerOrTheCancel)
{
    const PageEndCase& c = GetParam();
    UsePrinter(Letter300);
    NewFrameAnswer = c.Answer;
    CancelAtPump = c.CancelledAtPump;
    Settings->PrintCancelled = c.CancelledBefore;
    PageContext page = Page();
    EXPECT_EQ(FinishPage(page), c.Expected);
    EXPECT_EQ(Printer.PageNumber, 2); // also a failed page is counted
}

INSTANTIATE_TEST_SUITE_P(Answers, PageEndTest,
                         testing::Values(PageEndCase{1, false, false, 1}, PageEndCase{1, true, false, -2},
                                         PageEndCase{1, false, true, -2}, PageEndCase{0, true, false, -2},
                                         PageEndCase{SP_OUTOFDISK, true, false, SP_OUTOFDISK},
                                         PageEndCase{SP_ERROR, false, false, SP_ERROR}));

} // namespace
