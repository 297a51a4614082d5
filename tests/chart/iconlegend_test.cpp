// The minimized window's picture and the legend's measures, place and picture,
// on the recording context.

#include "chart/iconicdisplay.h"
#include "chart/legendlayout.h"
#include "tests/support/recordingcontext.h"
#include "tests/chart/chartfixture.h"

#include <array>
#include <vector>

namespace {

using Kind = RecordingContext::Kind;
using Call = RecordingContext::Call;

// PaintIcon is given a fresh recording context for each case, so the recorded calls need no
// clearing between cases. The tests change the cycle count and colours in Settings and pass the
// dates directly, then compare the letters' position, alignment and colour with the case's table.
// Letters are counted from 0 but the curve colours start at entry 1, hence the n + 1 and k + 1.
class IconTest : public ChartFixture {};

TEST_F(IconTest, LettersStandInColumnsAcrossTheIcon)
{
    struct Case {
        int Cycles;
        std::vector<int> Centres;
        std::vector<std::string> Letters;
    };
    // The centres are 32 / 4 = 8 pixels apart with four cycles and 32 / 3 = 10 with three, rounded
    // down.
    const std::vector<Case> cases = {
        {4, {5, 13, 21, 29}, {"P", "E", "I", "I"}},
        {3, {5, 15, 25}, {"P", "E", "I"}},
    };
    for (const Case& c : cases) {
        Settings.CycleCount = static_cast<std::int16_t>(c.Cycles);
        RecordingContext dc;
        PaintIcon(dc, Rect{0, 0, 32, 32}, DayNumberOf(2000, 2, 29), DayNumberOf(1980, 1, 1), Settings);
        const std::vector<Call> letters = dc.Calls(Kind::TextOut);
        ASSERT_EQ(letters.size(), c.Centres.size());
        for (std::size_t n = 0; n < letters.size(); ++n) {
            // With TA_CENTER the x a text is drawn at is its middle, so the letter's width does
            // not enter into it.
            EXPECT_EQ(letters[n].Points[0].x, c.Centres[n]) << c.Cycles;
            EXPECT_EQ(letters[n].Text, c.Letters[n]);
            EXPECT_EQ(letters[n].Align, TA_CENTER | TA_TOP);
            EXPECT_EQ(letters[n].BackgroundMode, TRANSPARENT);
            EXPECT_EQ(letters[n].TextColour, Settings.DisplayColours[n + 1]);
        }
        // The background fills the whole icon, outlined by the default pen.
        const std::vector<Call> fills = dc.Calls(Kind::Rectangle);
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_EQ(fills[0].LogicalRect(), (Rect{0, 0, 32, 32}));
        EXPECT_EQ(fills[0].SelectedBrush, CreateSolidBrush(Settings.DisplayColours[9]));
        EXPECT_EQ(fills[0].SelectedPen, GetStockPen(StockObject::BlackPen));
    }
}

TEST_F(IconTest, RowsFollowTheDaysPhases)
{
    const DayNumber birth = DayNumberOf(1980, 1, 1);
    RecordingContext measure;
    const TextMetrics metrics = measure.GetTextMetrics();
    // Half of the height left over once the letter's ascent and internal leading are taken off;
    // the rows are at 0, step and 2 * step.
    const int step = (32 - metrics.tmAscent - metrics.tmInternalLeading) / 2;
    // With a step of 0 the three rows would coincide and the checks below could not tell the
    // phases apart.
    ASSERT_GT(step, 0);
    struct Case {
        const char* What;
        DayNumber Today;
        std::vector<int> Rows; // 0 high, 1 middle, 2 low
    };
    // The periods are 23, 28, 33 and 38 days. Day 12 is just past half of 23 but short of half of
    // the others. 644 days before birth is a multiple of 23 and of 28, so both are critical; the
    // other two stand at day 16 of 33 and day 2 of 38, both in the positive half.
    const std::vector<Case> cases = {
        {"birthday: all critical", birth, {1, 1, 1, 1}},
        {"12 days on: physical negative, the rest positive", birth + 12, {2, 0, 0, 0}},
        {"a birth date after today, a whole period before it", birth - 23 * 28, {1, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        RecordingContext dc;
        PaintIcon(dc, Rect{0, 0, 32, 32}, c.Today, birth, Settings);
        const std::vector<Call> letters = dc.Calls(Kind::TextOut);
        ASSERT_EQ(letters.size(), 4u);
        for (std::size_t n = 0; n < 4; ++n)
            EXPECT_EQ(letters[n].Points[0].y, c.Rows[n] * step) << c.What << " cycle " << n + 1;
    }
}

// Every letter can be seen on the icon's background, whatever the scheme: the
// monochrome one has black letters on a black icon.
TEST_F(IconTest, LettersStandOutOnEveryScheme)
{
    struct Case {
        const char* What;
        std::array<COLORREF, 4> Letters;
        COLORREF Background;
        std::array<COLORREF, 4> Shown;
    };
    const COLORREF black = RGB(0, 0, 0);
    const COLORREF white = RGB(255, 255, 255);
    const COLORREF red = RGB(255, 0, 0);
    const COLORREF green = RGB(0, 128, 0);
    const COLORREF yellow = RGB(255, 255, 0);
    const COLORREF blue = RGB(0, 0, 255);
    const COLORREF grey = RGB(192, 192, 192);
    // A letter too close to the background is replaced by black on a light icon and white on a
    // dark one; the others keep their colour. RGB(200, 190, 185) is within 8 of the grey in every
    // channel and turns black, while full blue stays as it is on the dark blue icon.
    const std::vector<Case> cases = {
        {"colour scheme: each letter in its curve's colour", {red, green, yellow, blue}, grey, {red, green, yellow, blue}},
        {"monochrome scheme: black on black turns white", {black, black, black, black}, black, {white, white, white, white}},
        {"black letters on a white icon stay black", {black, black, black, black}, white, {black, black, black, black}},
        {"a letter of nearly the icon's colour", {red, RGB(200, 190, 185), yellow, blue}, grey, {red, black, yellow, blue}},
        {"a dark letter on a dark blue icon", {RGB(0, 0, 100), green, yellow, blue}, RGB(0, 0, 128), {white, green, yellow, blue}},
    };
    for (const Case& c : cases) {
        ChartSettings& settings = Settings;
        // Each case sets all four letter colours and the background, so nothing carries over from
        // the case before.
        for (std::size_t k = 0; k < 4; ++k)
            settings.DisplayColours[k + 1] = c.Letters[k];
        settings.DisplayColours[9] = c.Background;
        RecordingContext dc;
        PaintIcon(dc, Rect{0, 0, 32, 32}, DayNumberOf(2000, 2, 29), DayNumberOf(1980, 1, 1), settings);
        const std::vector<Call> letters = dc.Calls(Kind::TextOut);
        ASSERT_EQ(letters.size(), 4u) << c.What;
        for (std::size_t k = 0; k < 4; ++k)
            EXPECT_EQ(letters[k].TextColour, c.Shown[k]) << c.What << " cycle " << k + 1;
    }
}

// The measuring tests repeat the arithmetic with the metrics of the same font on a recording
// context, so they hold whatever metrics that context reports. Placing is pure arithmetic on
// rectangles and needs no context.
class LegendTest : public ChartFixture {};

TEST_F(LegendTest, FontIsNineTenthsOfTheSystemFont)
{
    const LogFont font = LegendFontDescription(16);
    // 16 * 9 / 10 is 14 in whole numbers.
    EXPECT_EQ(font.Height, 14);
    EXPECT_EQ(font.PitchAndFamily, 32);
    // A width of 0 leaves it to the font mapper to choose one that suits the height.
    EXPECT_EQ(font.Width, 0);
    EXPECT_TRUE(font.FaceName.empty());
}

TEST_F(LegendTest, ThreeCurvesKeepTheWidthOfFour)
{
    RecordingContext dc;
    const LogFont font = LegendFontDescription(16);
    const LegendSize four = MeasureLegend(dc, font, 4);
    const LegendSize three = MeasureLegend(dc, font, 3);
    EXPECT_EQ(three.Width, four.Width);

    // The metrics below are those of the font selected at the time, so the legend's font has to be
    // selected before they are read.
    dc.SelectObject(CreateFontIndirect(font));
    const TextMetrics metrics = dc.GetTextMetrics();
    const int line = metrics.tmHeight - metrics.tmInternalLeading + 1;
    // Five per cent is added to the lines, multiplying before dividing: lines of 15 pixels would
    // give 4 * 15 * 21 / 20 = 63, and three of them 47.
    EXPECT_EQ(four.Height, line * 4 * 21 / 20);
    EXPECT_EQ(three.Height, line * 3 * 21 / 20);
    // "Intellectual" is the widest name; 96 pixels hold the sample line.
    EXPECT_EQ(four.Width, dc.GetTextExtent("Intellectual").cx + 96);
    EXPECT_EQ(four.TextHeight, metrics.tmHeight);
}

TEST_F(LegendTest, StandsAtTheBottomRightAboveTheLabelBand)
{
    struct Case {
        Rect Main;
        LegendSize Size;
        int Frame;
        int Band;
        Rect Expected;
    };
    // The right edge stands 8 pixels plus the frame inside the window's: 900 - 4 - 8 = 888. The
    // bottom edge fits two text heights above the band: 650 - 80 - 2 * 14 = 542 and 146 - 50 - 2 *
    // 16 = 64. Left and top follow from the size.
    const std::vector<Case> cases = {
        {{100, 50, 900, 650}, {200, 60, 14}, 4, 80, {688, 482, 888, 542}},
        {{0, 0, 260, 146}, {180, 45, 16}, 0, 50, {72, 19, 252, 64}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceLegendRect(c.Main, c.Size, c.Frame, c.Band), c.Expected);
}

TEST_F(LegendTest, PaintsOneSampleAndNamePerCurve)
{
    for (int cycles : {3, 4}) {
        Settings.CycleCount = static_cast<std::int16_t>(cycles);
        // Curve i uses entry i, as with the colours, so entry 0 belongs to no curve; the differing
        // values make a table read one entry off show up as a wrong style.
        Settings.CurvePenStyles = {0, 1, 2, 3};
        Settings.DisplayPenWidth = 2;
        RecordingContext dc;
        const LogFont font = LegendFontDescription(16);
        PaintLegend(dc, Rect{0, 0, 180, 60}, font, Settings);

        const std::vector<Call> boxes = dc.Calls(Kind::Rectangle);
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[0].LogicalRect(), (Rect{0, 0, 180, 60}));
        EXPECT_EQ(boxes[0].SelectedPen, (Pen{PenStyle::Solid, 2, Settings.DisplayColours[7]}));
        // The second box covers the first but stops 2 pixels short at the right and bottom, where
        // the first one's colour remains visible outside the black outline.
        EXPECT_EQ(boxes[1].LogicalRect(), (Rect{0, 0, 178, 58}));
        EXPECT_EQ(boxes[1].SelectedPen, GetStockPen(StockObject::BlackPen));
        EXPECT_EQ(boxes[1].SelectedBrush, CreateSolidBrush(Settings.DisplayColours[7]));

        RecordingContext measure;
        measure.SelectObject(CreateFontIndirect(font));
        const int a = measure.GetTextMetrics().tmAscent;
        const std::vector<Call> names = dc.Calls(Kind::TextOut);
        ASSERT_EQ(names.size(), static_cast<std::size_t>(cycles));
        std::vector<Call> samples;
        for (const Call& line : dc.Calls(Kind::LineTo)) {
            // The samples are the lines that start at x 8; lines starting elsewhere are not
            // counted.
            if (line.Points[0].x == 8)
                samples.push_back(line);
        }
        ASSERT_EQ(samples.size(), static_cast<std::size_t>(cycles));
        for (int i = 1; i <= cycles; ++i) {
            const Call& name = names[static_cast<std::size_t>(i - 1)];
            // Rows are one ascent apart, less than the full text height. A name starts at 88, so a
            // legend as wide as the widest name plus 96 keeps 8 pixels free to its right.
            EXPECT_EQ(name.Points[0], (Point{88, (i - 1) * a}));
            EXPECT_EQ(name.Text, CycleNames[i]);
            EXPECT_EQ(name.TextColour, Settings.DisplayColours[6]);
            const Call& sample = samples[static_cast<std::size_t>(i - 1)];
            // The sample runs seven tenths of the ascent below the row's top: with an ascent of 11
            // the second row's line would be at 11 + 7 = 18.
            const int y = (i - 1) * a + a * 7 / 10;
            EXPECT_EQ(sample.Points, (std::vector<Point>{{8, y}, {79, y}}));
            EXPECT_EQ(sample.SelectedPen.Style, static_cast<PenStyle>(Settings.CurvePenStyles[i]));
            EXPECT_EQ(sample.SelectedPen.Width, 2);
            EXPECT_EQ(sample.SelectedPen.Colour, Settings.DisplayColours[i]);
        }
    }
}

} // namespace
