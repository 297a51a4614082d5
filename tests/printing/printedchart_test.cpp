/*
 * Checks that a printed chart puts its fills, curves, rules and legend where the page layout calls
 * for them. The pen choice and the legend placement are called directly with plain numbers. The
 * other tests draw a whole chart on a recording context, then read the recorded calls back as
 * device positions, pens, brushes and fonts. Printer, options and day count must be set before
 * drawing, because the page context is built from them at that moment.
 */
#include "printing/printedchart.h"

#include "printing/pagelayout.h"
#include "tests/printing/pagefixture.h"

#include <map>
#include <set>
#include <ostream>

namespace {

using Kind = RecordingContext::Kind;

// Styles counts from 0 while the pens under test count from 1, so pen k is compared with Styles[k
// - 1].
struct PenCase {
    std::uint16_t LineType;
    std::int16_t PenWidth;
    std::array<PenStyle, 4> Styles;
    int Width;
};

class PrintCurvePensTest : public PageFixture, public testing::WithParamInterface<PenCase> {};

TEST_P(PrintCurvePensTest, FollowTheLineType)
{
    const PenCase& c = GetParam();
    Settings->PrintLineType = c.LineType;
    Settings->PrintPenWidth = c.PenWidth;
    // Each pen gets a red of its own, 10 to 40, so that two swapped colours would show.
    for (int k = 1; k <= 4; ++k)
        Settings->PrintColours[static_cast<std::size_t>(k)] = RGB(10 * k, 0, 0);
    const auto pens = PrintCurvePens(*Settings);
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(pens[static_cast<std::size_t>(k)].Style, c.Styles[static_cast<std::size_t>(k - 1)]);
        EXPECT_EQ(pens[static_cast<std::size_t>(k)].Width, c.Width);
        EXPECT_EQ(pens[static_cast<std::size_t>(k)].Colour, RGB(10 * k, 0, 0));
    }
}

constexpr std::array<PenStyle, 4> AllSolid{PenStyle::Solid, PenStyle::Solid, PenStyle::Solid, PenStyle::Solid};

// The thick case expects width 2 on all four pens. The broken case tells the curves apart by style
// and stays at width 1.
INSTANTIATE_TEST_SUITE_P(
    LineTypes, PrintCurvePensTest,
    testing::Values(PenCase{PrintThinSolid, 1, AllSolid, 1}, PenCase{PrintThickSolid, 2, AllSolid, 2},
                    PenCase{PrintBroken, 1, {PenStyle::Solid, PenStyle::Dash, PenStyle::Dot, PenStyle::DashDot}, 1}));

// An item is 9/4 of its name width, so 40 gives 90. The first item starts at 100 + 128 = 228 and
// each next one 90 + 128 = 218 further on.
TEST(PlaceLegend, OneRowWhenAllItemsFit)
{
    // Items 90 wide in 1000: gap (1000 - 360) / 5 = 128.
    const LegendPlacement p = PlaceLegend(4, 40, 100, 1100, 500, 20);
    EXPECT_TRUE(p.Shown);
    EXPECT_EQ(p.ItemWidth, 90);
    // With a single row both Y values are the same: 500 less the height of 20.
    EXPECT_EQ(p.Y1, 480);
    EXPECT_EQ(p.Y2, 480);
    EXPECT_EQ(p.X, (std::array<int, 4>{228, 446, 664, 882}));
}

TEST(PlaceLegend, FourItemsInTwoRowsStandInColumns)
{
    // Three items of 90 fit 300: two rows, gap (300 - 180) / 3 = 40.
    const LegendPlacement p = PlaceLegend(4, 40, 0, 300, 500, 20);
    EXPECT_TRUE(p.Shown);
    // The two rows stand half a height, 10, above and below the single row's 480.
    EXPECT_EQ(p.Y1, 470);
    EXPECT_EQ(p.Y2, 490);
    EXPECT_EQ(p.X, (std::array<int, 4>{40, 170, 40, 170}));
}

// Two items of 90 fit in 200, with gaps of (200 - 180) / 3 = 6. The pair starts at 6 and 6 + 90 +
// 6 = 102, the third at (200 - 90) / 2 = 55.
TEST(PlaceLegend, ALonelyThirdItemIsCentred)
{
    const LegendPlacement p = PlaceLegend(3, 40, 0, 200, 500, 20);
    EXPECT_TRUE(p.Shown);
    EXPECT_EQ(p.X[0], 6);
    EXPECT_EQ(p.X[1], 102);
    EXPECT_EQ(p.X[2], 55);
}

// 180 is the exact limit for two items of 90, which then stand with no gap; one pixel less hides
// the legend.
TEST(PlaceLegend, NoneWhenFewerThanTwoFit)
{
    EXPECT_FALSE(PlaceLegend(4, 40, 0, 179, 500, 20).Shown);
    EXPECT_TRUE(PlaceLegend(4, 40, 0, 180, 500, 20).Shown);
}

class PrintedChartTest : public PageFixture {
protected:
    void SetUp() override
    {
        // At 300 dpi the tests can state their positions as whole pixels. The colours differ in
        // every channel, so a brush made from the wrong entry cannot match.
        UsePrinter(Letter300);
        for (int k = 1; k <= 11; ++k)
            Settings->PrintColours[static_cast<std::size_t>(k)] = RGB(k, 2 * k, 3 * k);
    }

    std::vector<RecordingContext::Call> Draw(const Rect& area)
    {
        PageContext page = Page();
        DrawPrintedChart(page, area);
        return Dc.Calls();
    }

    // The legend's names with their device positions.
    std::map<std::string, Point> LegendNames(const std::vector<RecordingContext::Call>& calls) const
    {
        // Names are matched by their whole text. A name that is not drawn gets no entry, so the
        // map's size tells how many legend items were printed.
        std::map<std::string, Point> names;
        for (const auto& call : TextsIn(calls))
            for (int k = 1; k <= 4; ++k)
                if (call.Text == CycleNames[static_cast<std::size_t>(k)])
                    names[call.Text] = call.DevicePoints[0];
        return names;
    }
};

TEST_F(PrintedChartTest, FillsStripAndChartAndDrawsTheCurves)
{
    UseOptions(PrintChartOnly, PrintFullPage);
    const Rect p{75, 183, 2325, 3027};
    const auto calls = Draw(p);
    const auto fills = Dc.Calls(Kind::FillRect);
    ASSERT_EQ(fills.size(), 2u);
    const int h4 = Printer.PrintFontHeights[4];
    EXPECT_EQ(h4, 60); // 2844 / 27 is capped at 5/25 inch
    // The strip is filled first. It starts two font heights above the bottom, at 3027 - 120 =
    // 2907, and here runs 24 pixels past the area.
    EXPECT_EQ(fills[0].DeviceRect(), (Rect{75, 3027 - 2 * h4, 2325, 3027 + 24}));
    EXPECT_EQ(fills[0].FillBrush, CreateSolidBrush(Settings->PrintColours[7]));
    // The chart's fill ends exactly where the strip begins, so no unpainted line is left between
    // them.
    EXPECT_EQ(fills[1].DeviceRect(), (Rect{75, 183, 2325, 3027 - 2 * h4}));
    EXPECT_EQ(fills[1].FillBrush, CreateSolidBrush(Settings->PrintColours[5]));

    const auto curves = Dc.Calls(Kind::Polyline);
    ASSERT_EQ(curves.size(), 4u);
    const auto pens = PrintCurvePens(*Settings);
    for (std::size_t k = 0; k < 4; ++k) {
        // Three points a day and one more to close the last day: 30 days would give 91.
        EXPECT_EQ(curves[k].Points.size(), static_cast<std::size_t>(3 * Settings->DaysInView + 1));
        EXPECT_EQ(curves[k].SelectedPen, pens[k + 1]);
        EXPECT_EQ(curves[k].DevicePoints.front().x, 75);
    }
    // The origin stays on the zero line, from the chart's left edge.
    EXPECT_EQ(Dc.GetViewportOrg().x, 75);
    // The stock pen and font must be selected again at the end, so that none of the chart's own
    // objects stays in the context.
    EXPECT_EQ(Dc.CurrentPen(), GetStockPen(StockObject::BlackPen));
    EXPECT_EQ(Dc.CurrentFont(), GetStockFont(StockObject::SystemFont));
}

TEST_F(PrintedChartTest, RulesTheBottomOfTheLabelBand)
{
    UseOptions(PrintChartOnly, PrintFullPage);
    const Rect p{75, 183, 2325, 3027};
    Draw(p);
    const int aBottom = 3027 - 2 * Printer.PrintFontHeights[4];
    bool ruled = false;
    // A recorded line holds its start and its end, and the comparison minds the direction: this
    // rule has to run from left to right.
    for (const auto& line : Dc.Calls(Kind::LineTo))
        if (line.DevicePoints[0] == Point{75, aBottom} && line.DevicePoints[1] == Point{2325, aBottom})
            ruled = true;
    EXPECT_TRUE(ruled) << Dc.Dump();
}

TEST_F(PrintedChartTest, LegendInOneRowAcrossAWideChart)
{
    UseOptions(PrintChartOnly, PrintFullPage);
    const auto names = LegendNames(Draw({75, 183, 2325, 3027}));
    ASSERT_EQ(names.size(), 4u);
    const int y = names.at("Physical").y;
    for (const auto& [name, at] : names)
        EXPECT_EQ(at.y, y) << name;
    EXPECT_LT(names.at("Physical").x, names.at("Emotional").x);
    EXPECT_LT(names.at("Emotional").x, names.at("Intellectual").x);
    EXPECT_LT(names.at("Intellectual").x, names.at("Intuitional").x);
}

// The width holds three items and 10 pixels more, so the fourth does not fit and the legend breaks
// into two rows of two.
TEST_F(PrintedChartTest, LegendInTwoRowsAcrossANarrowChart)
{
    UseOptions(PrintChartAndInterpretation, PrintQuarterPage);
    // A chart a little wider than three items of the 1/5-inch legend font.
    Dc.SelectObject(CreateFontIndirect(PrintedFontDescription(60, Printer)));
    const int w = Dc.GetTextExtent("Intellectual").cx;
    // The division comes before the multiplication because the item width is itself rounded down;
    // the other order could give a different edge.
    const int right = 100 + (9 * w) / 4 * 3 + 10;
    const auto names = LegendNames(Draw({100, 200, right, 2000}));
    ASSERT_EQ(names.size(), 4u);
    const int h4 = Printer.PrintFontHeights[4];
    EXPECT_EQ(names.at("Physical").y, names.at("Emotional").y);
    EXPECT_EQ(names.at("Intellectual").y, names.at("Physical").y + h4);
    EXPECT_EQ(names.at("Intellectual").x, names.at("Physical").x);
    EXPECT_EQ(names.at("Intuitional").x, names.at("Emotional").x);
}

TEST_F(PrintedChartTest, ThreeCyclesInTwoRowsCentreTheThird)
{
    UseOptions(PrintChartAndInterpretation, PrintQuarterPage);
    Settings->CycleCount = 3;
    Dc.SelectObject(CreateFontIndirect(PrintedFontDescription(60, Printer)));
    const int w = Dc.GetTextExtent("Intellectual").cx;
    const int iw = (9 * w) / 4;
    // Room for two items only. With w = 40, iw is 90 and right is 290, so the third item starts at
    // (100 + 290 - 90) / 2 = 150.
    const int right = 100 + iw * 2 + 10;
    const auto names = LegendNames(Draw({100, 200, right, 2000}));
    ASSERT_EQ(names.size(), 3u);
    // The name stands w + w / 8 right of the item's start.
    EXPECT_EQ(names.at("Intellectual").x, (100 + right - iw) / 2 + w + w / 8);
    EXPECT_EQ(Dc.Calls(Kind::Polyline).size(), 3u);
}

TEST_F(PrintedChartTest, ClosesOffAQuarterChartBesideText)
{
    UseOptions(PrintChartAndInterpretation, PrintQuarterPage);
    const Rect p{87, 195, 1200, 1527};
    Draw(p);
    // Lines are kept as start and end. The sides are expected from the bottom upwards, and the
    // same line drawn downwards would not be found.
    std::vector<std::pair<Point, Point>> lines;
    for (const auto& line : Dc.Calls(Kind::LineTo))
        lines.emplace_back(line.DevicePoints[0], line.DevicePoints[1]);
    const auto has = [&](Point a, Point b) {
        return std::find(lines.begin(), lines.end(), std::pair{a, b}) != lines.end();
    };
    EXPECT_TRUE(has({87, 1527}, {1200, 1527}));
    EXPECT_TRUE(has({87, 1527}, {87, 195}));
    EXPECT_TRUE(has({1200, 1527}, {1200, 195}));
    // Beside text the strip stays inside the chart area.
    EXPECT_EQ(Dc.Calls(Kind::FillRect)[0].DeviceRect().bottom, 1527);
}

// The column is 12.5 pixels wide and the day font is rounded down to 12, so that the numbers do
// not outgrow their columns.
TEST_F(PrintedChartTest, NarrowColumnsGiveADayFontOfTheirWidth)
{
    UseOptions(PrintChartAndInterpretation, PrintQuarterPage);
    Settings->DaysInView = 90;
    const Rect p{87, 195, 1212, 1527}; // 1125 wide: 100 eighths a column
    Draw(p);
    // Sets keep the distinct heights. Comparing with a set of one value also fails when no such
    // text was drawn at all.
    std::set<int> dayHeights;
    std::set<int> monthHeights;
    for (const auto& text : Dc.Calls(Kind::TextOut)) {
        if (text.Text == "17")
            dayHeights.insert(text.SelectedFont.Description.Height);
        if (text.Text.find("March") != std::string::npos)
            monthHeights.insert(text.SelectedFont.Description.Height);
    }
    EXPECT_EQ(dayHeights, std::set<int>{12});
    EXPECT_EQ(monthHeights, std::set<int>{24}); // never below 2/25 inch
}

// Here a pixel is not square. A column is 10 pixels wide, but a font height counts vertical
// pixels, so using the width unconverted would give 10 in place of 6.
TEST_F(PrintedChartTest, DayFontCountsTheColumnInVerticalPixels)
{
    UsePrinter(Letter120x72);
    UseOptions(PrintChartOnly, PrintFullPage);
    Settings->DaysInView = 90;
    Draw({30, 43, 930, 727}); // 80 eighths a column: (80 × 72 / 120) / 8 = 6
    std::set<int> dayHeights;
    for (const auto& text : Dc.Calls(Kind::TextOut))
        if (text.Text == "17")
            dayHeights.insert(text.SelectedFont.Description.Height);
    EXPECT_EQ(dayHeights, std::set<int>{6});
}

} // namespace
