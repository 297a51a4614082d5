// The screen chart on the recording context: the layout numbers, the label band,
// the grid, the frame of the selected day and the curves.

#include "chart/chartdrawing.h"
#include "chart/chartpaint.h"
#include "tests/support/recordingcontext.h"
#include "tests/chart/chartfixture.h"

#include <algorithm>
#include <vector>

namespace {

using Kind = RecordingContext::Kind;
using Call = RecordingContext::Call;

// Paint copies its arguments into Settings and Position, has PaintChart draw on Dc and keeps the
// returned layout; the tests then read the recorded calls back by kind. VerticalLines and TextsAt
// sift those calls, while BandTop and MonthRowTop turn the kept layout into rows of the client
// area, so these two mean something only after a Paint. Dc goes on collecting from one paint to
// the next, so a test that paints in a loop clears it first. Expected x values multiply the column
// by the width in eighths before dividing by 8, which keeps rounding from adding up across the
// columns.
class ChartPaintTest : public ChartFixture {
protected:
    // Paints a client area width × height with daysInView columns from firstDay,
    // selecting selected, for a person born on birth.
    ChartLayout Paint(int width, int height, int daysInView, DayNumber firstDay, DayNumber selected, DayNumber birth)
    {
        Settings.DaysInView = static_cast<std::int16_t>(daysInView);
        Position.BirthDate = birth;
        Position.FirstDay = firstDay;
        Position.SelectedDay = selected;
        Layout = PaintChart(Dc, Rect{0, 0, width, height}, Position, Settings);
        // The layout gives the label rows as heights only; the client height is needed to count
        // them up from the bottom edge.
        Height = height;
        return Layout;
    }

    // The vertical lines, in device coordinates, ordered by x.
    std::vector<Call> VerticalLines() const
    {
        // The lines stay in the order Calls gives them and are not sorted here, so a test that
        // indexes them by column also requires the paint to draw them from left to right.
        std::vector<Call> lines;
        for (const Call& call : Dc.Calls(Kind::LineTo)) {
            // The first device point of a LineTo is its start and the second its end; equal x
            // values mean a vertical line, which drops the horizontal rules. The curves are
            // polylines and do not turn up here at all.
            if (call.DevicePoints[0].x == call.DevicePoints[1].x)
                lines.push_back(call);
        }
        return lines;
    }

    // Finds a row of labels by the exact y its texts were drawn at, so a label placed even one
    // pixel off the row's top is missed and shows up as a wrong count.
    std::vector<Call> TextsAt(int deviceY) const
    {
        std::vector<Call> texts;
        for (const Call& call : Dc.Calls(Kind::TextOut)) {
            if (call.DevicePoints[0].y == deviceY)
                texts.push_back(call);
        }
        return texts;
    }

    // The label band lies at the bottom of the client area with the weekdays in its top row and
    // the months in its lowest, so both tops are measured up from Height.
    int BandTop() const { return Height - Layout.LabelBandHeight; }
    int MonthRowTop() const { return Height - Layout.MonthRowHeight; }

    RecordingContext Dc;
    ChartPosition Position;
    ChartLayout Layout;
    int Height = 0;
};

TEST_F(ChartPaintTest, ThirtyOneDaysInSixHundredFortyPixels)
{
    // 640 * 8 / 31 is 165 in whole numbers, so a column is 20 5/8 pixels wide.
    const ChartLayout layout = Paint(640, 480, 31, DayNumberOf(2000, 2, 22), DayNumberOf(2000, 2, 29), DayNumberOf(1980, 1, 1));
    EXPECT_EQ(layout.DayWidthEighths, 165);
    EXPECT_EQ(layout.DayFontHeight, 23);
    EXPECT_EQ(layout.MonthFontHeight, 23);
    // The chart rectangle reaches down to the client's bottom edge and so includes the label band;
    // the curve area is what is left above the band.
    EXPECT_EQ(layout.ChartRect, (Rect{0, 42, 640, 480}));
    EXPECT_EQ(layout.LabelBandHeight, 2 * layout.DayRowHeight + layout.MonthRowHeight);

    // The fonts are asked for by cell height, a third as wide, in the Swiss family.
    const std::vector<Call> fonts = Dc.Calls(Kind::SelectFont);
    // Only a lower bound, as putting the old font back may be recorded as a selection too. The
    // assertion must come before fonts[0] is read.
    ASSERT_GE(fonts.size(), 2u) << Dc.Dump();
    EXPECT_EQ(fonts[0].SelectedFont.Description.Height, 23);
    // A third of 23, rounded down.
    EXPECT_EQ(fonts[0].SelectedFont.Description.Width, 7);
    EXPECT_EQ(fonts[0].SelectedFont.Description.PitchAndFamily, 32);
    // The paint leaves the context with the font it found.
    EXPECT_TRUE(Dc.CurrentFont().IsSystemFont);

    // The origin is the middle of the curve area.
    const std::vector<Call> origins = Dc.Calls(Kind::SetViewportOrg);
    ASSERT_EQ(origins.size(), 1u);
    // Halfway between the chart's top at 42 and the top of the label band, so logical y 0 is the
    // zero line of the curves.
    EXPECT_EQ(origins[0].Points[0], (Point{0, (42 + 480 - layout.LabelBandHeight) / 2}));
}

TEST_F(ChartPaintTest, NinetyDaysCloseTheLastColumnAtSixHundredThirty)
{
    // 640 * 8 / 90 is 56, exactly 7 pixels a column. The 90 columns end at 90 * 56 / 8 = 630 and
    // leave 10 pixels free at the right.
    const ChartLayout layout = Paint(640, 480, 90, DayNumberOf(2000, 2, 7), DayNumberOf(2000, 2, 29), DayNumberOf(1980, 1, 1));
    EXPECT_EQ(layout.DayWidthEighths, 56);
    EXPECT_EQ(layout.DayFontHeight, 8);
    EXPECT_EQ(layout.MonthFontHeight, 16);

    const std::vector<Call> lines = VerticalLines();
    // One line at the left of each of the 90 columns and one more that closes the last.
    ASSERT_EQ(lines.size(), 91u) << Dc.Dump();
    int rightmost = 0;
    for (const Call& line : lines)
        rightmost = std::max(rightmost, line.DevicePoints[0].x);
    EXPECT_EQ(rightmost, 630);

    // Seven pixels are narrower than "MMM" in the month font: one letter per weekday.
    RecordingContext measure;
    LogFont month;
    month.Height = 16;
    month.Width = 5;
    month.PitchAndFamily = 32;
    measure.SelectObject(CreateFontIndirect(month));
    // Checks the test's own premise: if "MMM" were narrower than the 7-pixel column, three letters
    // would fit and the single letters expected below would be wrong.
    ASSERT_GE(measure.GetTextExtent("MMM").cx, 7);
    const std::vector<Call> weekdays = TextsAt(BandTop());
    ASSERT_EQ(weekdays.size(), 90u);
    EXPECT_EQ(weekdays[0].Text, "M"); // 7 February 2000 was a Monday
    for (const Call& weekday : weekdays)
        EXPECT_EQ(weekday.Text.size(), 1u) << weekday.Text;
}

TEST_F(ChartPaintTest, WeekdayNamesGetShorterWithTheColumns)
{
    struct Case {
        int Width;
        int Days;
        std::size_t Length;
    };
    // 1280 / 7 gives columns of 182 pixels, wider than "Wednesday"; 640 / 10
    // columns of 64, wider than "MMM" but not than "Wednesday"; 640 / 90 of 7.
    for (const Case& c : {Case{1280, 7, 9}, Case{640, 10, 3}, Case{640, 90, 1}}) {
        // Without this the weekdays of the earlier cases would still be among the recorded texts
        // and the count below would be too high.
        Dc.Clear();
        Paint(c.Width, 480, c.Days, DayNumberOf(2000, 2, 23), DayNumberOf(2000, 2, 29), DayNumberOf(1980, 1, 1));
        const std::vector<Call> weekdays = TextsAt(BandTop());
        ASSERT_EQ(weekdays.size(), static_cast<std::size_t>(c.Days));
        // 23 February 2000 was a Wednesday, the longest name.
        EXPECT_EQ(weekdays[0].Text, std::string("Wednesday").substr(0, c.Length)) << c.Width << " " << c.Days;
    }
}

TEST_F(ChartPaintTest, MonthLabelsAndTheYear)
{
    struct Case {
        const char* What;
        DayNumber FirstDay;
        int Days;
        std::vector<std::pair<int, std::string>> Labels; // column, text
    };
    // The first label drawn carries the year, and so does a January; other labels go without. The
    // column of a new month is the number of days left in the old one: from 26 January the days 26
    // to 31 fill columns 0 to 5, so February starts at column 6.
    const std::vector<Case> cases = {
        {"26th with more than ten days: no label until the next month", DayNumberOf(2001, 1, 26), 31,
         {{6, " February 2001"}}},
        {"24th: the first column names its month", DayNumberOf(2001, 1, 24), 31,
         {{0, " January 2001"}, {8, " February"}}},
        {"into January: the year again", DayNumberOf(2000, 12, 20), 31,
         {{0, " December 2000"}, {12, " January 2001"}}},
        {"26th with ten days: the first column is still named", DayNumberOf(2001, 1, 26), 10,
         {{0, " January 2001"}, {6, " February"}}},
        {"27th with ten days: it is not", DayNumberOf(2001, 1, 27), 10, {{5, " February 2001"}}},
    };
    for (const Case& c : cases) {
        Dc.Clear();
        Paint(1280, 480, c.Days, c.FirstDay, c.FirstDay, DayNumberOf(1980, 1, 1));
        const std::vector<Call> labels = TextsAt(MonthRowTop());
        ASSERT_EQ(labels.size(), c.Labels.size()) << c.What << "\n" << Dc.Dump();
        for (std::size_t n = 0; n < labels.size(); ++n) {
            EXPECT_EQ(labels[n].Text, c.Labels[n].second) << c.What;
            // Multiplying first matters: at 31 days the width is 1280 * 8 / 31 = 330 eighths, so
            // column 6 starts at 6 * 330 / 8 = 247, whereas six whole columns of 41 pixels would
            // give 246.
            EXPECT_EQ(labels[n].DevicePoints[0].x, c.Labels[n].first * Layout.DayWidthEighths / 8) << c.What;
            EXPECT_EQ(labels[n].Align, TA_LEFT | TA_TOP) << c.What;
        }
    }
}

TEST_F(ChartPaintTest, ALabelThatDoesNotFitIsLeftOut)
{
    // 1 March is the last column, 30 pixels wide: " March" does not fit.
    Paint(210, 480, 7, DayNumberOf(2000, 2, 24), DayNumberOf(2000, 2, 24), DayNumberOf(1980, 1, 1));
    const std::vector<Call> labels = TextsAt(MonthRowTop());
    // Leaving out means that no text is recorded at all; a clipped or shortened label would make a
    // second entry.
    ASSERT_EQ(labels.size(), 1u) << Dc.Dump();
    EXPECT_EQ(labels[0].Text, " February 2000");
}

TEST_F(ChartPaintTest, FirstOfTheMonthIsRuledSolidThroughTheMonthRow)
{
    Paint(640, 480, 31, DayNumberOf(2000, 2, 20), DayNumberOf(2000, 2, 29), DayNumberOf(1980, 1, 1));
    const std::vector<Call> lines = VerticalLines();
    // 31 left edges and the closing line, whose x is 31 * 165 / 8 = 639.
    ASSERT_EQ(lines.size(), 32u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The date is worked out from the line's index, so the closing line is judged by the day
        // after the last column, here 22 March.
        const bool first = DateOfDayNumber(DayNumberOf(2000, 2, 20) + static_cast<int>(i)).Day == 1;
        const Call& line = lines[i];
        EXPECT_EQ(line.DevicePoints[0].y, 42) << i;
        EXPECT_EQ(line.DevicePoints[0].x, static_cast<int>(i) * 165 / 8) << i;
        EXPECT_EQ(line.SelectedPen.Style, first ? PenStyle::Solid : PenStyle::Dot) << i;
        EXPECT_EQ(line.SelectedPen.Colour, Settings.DisplayColours[8]) << i;
        // A dotted line stops at the top of the month row, so that only the start of a month
        // divides the month names.
        EXPECT_EQ(line.DevicePoints[1].y, first ? 480 : MonthRowTop()) << i;
    }
    // Named outright so that the test does not rest on the loop's date arithmetic alone: 20
    // February plus 10 days is 1 March in a leap year.
    EXPECT_EQ(lines[10].SelectedPen.Style, PenStyle::Solid); // 1 March
}

TEST_F(ChartPaintTest, HorizontalRulesOfTheBandTheTopAndTheZeroLine)
{
    Paint(640, 480, 31, DayNumberOf(2000, 2, 22), DayNumberOf(2000, 2, 29), DayNumberOf(1980, 1, 1));
    std::vector<int> rows;
    for (const Call& call : Dc.Calls(Kind::LineTo)) {
        if (call.DevicePoints[0].y == call.DevicePoints[1].y) {
            EXPECT_EQ(call.DevicePoints[0].x, 0);
            EXPECT_EQ(call.DevicePoints[1].x, 640);
            EXPECT_EQ(call.SelectedPen.Style, PenStyle::Solid);
            rows.push_back(call.DevicePoints[0].y);
        }
    }
    const int zero = (42 + 480 - Layout.LabelBandHeight) / 2;
    // Comparing whole vectors fixes the drawing order as well as the rows, and allows no further
    // horizontal line.
    EXPECT_EQ(rows, (std::vector<int>{BandTop(), MonthRowTop(), 42, zero}));
}

TEST_F(ChartPaintTest, TheSelectedDayIsFramedOnlyWhenInView)
{
    struct Case {
        DayNumber Selected;
        bool Framed;
    };
    const DayNumber first = DayNumberOf(2000, 2, 22);
    // Columns 0 and 30 are the first and last in view; 31 and -1 are the nearest days outside on
    // either side.
    for (const Case& c : {Case{first + 7, true}, Case{first, true}, Case{first + 30, true}, Case{first + 31, false},
                          Case{first - 1, false}}) {
        Dc.Clear();
        Paint(640, 480, 31, first, c.Selected, DayNumberOf(1980, 1, 1));
        const std::vector<Call> frames = Dc.Calls(Kind::Rectangle);
        ASSERT_EQ(frames.size(), c.Framed ? 1u : 0u) << c.Selected - first;
        if (!c.Framed)
            continue;
        const int column = c.Selected - first;
        // Column 7 runs from 7 * 165 / 8 = 144 to 8 * 165 / 8 = 165, the x values of the grid
        // lines around it. The bottom is one more than the month row's top because GDI leaves a
        // rectangle's bottom edge out.
        EXPECT_EQ(frames[0].DeviceRect(), (Rect{column * 165 / 8, 42, (column + 1) * 165 / 8, MonthRowTop() + 1}));
        EXPECT_EQ(frames[0].SelectedPen, (Pen{PenStyle::Solid, 2, Settings.DisplayColours[6]}));
        EXPECT_EQ(frames[0].SelectedBrush.Style, BrushStyle::Hollow);
    }
}

TEST_F(ChartPaintTest, OneCurvePerCycleOfThreePointsADayAndOneMore)
{
    for (int cycles : {3, 4}) {
        Dc.Clear();
        Settings.CycleCount = static_cast<std::int16_t>(cycles);
        Paint(640, 480, 31, DayNumberOf(2000, 2, 22), DayNumberOf(2000, 2, 29), DayNumberOf(1980, 1, 1));
        const std::vector<Call> curves = Dc.Calls(Kind::Polyline);
        ASSERT_EQ(curves.size(), static_cast<std::size_t>(cycles));
        for (int k = 1; k <= cycles; ++k) {
            const Call& curve = curves[static_cast<std::size_t>(k - 1)];
            EXPECT_EQ(curve.Points.size(), 3u * 31 + 1);
            EXPECT_EQ(curve.SelectedPen.Colour, Settings.DisplayColours[k]);
            EXPECT_EQ(curve.Points.front().x, 0);
            // The day's start and the step within the day are rounded separately: 495 / 24 = 20
            // and 4950 / 8 = 618 give 638, one less than the closing grid line at 639.
            EXPECT_EQ(curve.Points.back().x, 3 * 165 / 24 + 30 * 165 / 8);
        }
    }
}

TEST_F(ChartPaintTest, CurvesPassThroughTheDaysValueAThirdAcrossTheColumn)
{
    // Born on the first column's day: every curve is at zero a third into it.
    // Seven days on, the 28-day cycle is at its top (1000), one pixel below the
    // curve area's top edge; 21 days on at its bottom, as far below the zero line.
    const DayNumber birth = DayNumberOf(2000, 2, 1);
    Paint(640, 480, 31, birth, birth, birth);
    const std::vector<Call> curves = Dc.Calls(Kind::Polyline);
    ASSERT_EQ(curves.size(), 4u);
    const int zero = (42 + 480 - Layout.LabelBandHeight) / 2;
    for (const Call& curve : curves) {
        EXPECT_EQ(curve.DevicePoints[1].y, zero);
        EXPECT_EQ(curve.DevicePoints[1].x, 165 / 24);
    }
    const Call& emotional = curves[1];
    // Point 3 * d + 1 is the one a third across column d, as each day has three points starting at
    // its left edge. For day 7 that is point 22, at x = 6 + 144 = 150.
    EXPECT_EQ(emotional.DevicePoints[3 * 7 + 1].y, 43);
    EXPECT_EQ(emotional.DevicePoints[3 * 7 + 1].x, 165 / 24 + 7 * 165 / 8);
    EXPECT_EQ(emotional.DevicePoints[3 * 21 + 1].y, zero + (zero - 43));
}

TEST_F(ChartPaintTest, DrawLineRunsAlongItsDirection)
{
    RecordingContext dc;
    // The last number is the end coordinate along the direction, not a length: the horizontal line
    // ends at x 90, not at 100.
    DrawLine(dc, 10, 20, 90, LineDirection::Horizontal);
    DrawLine(dc, 10, 20, 90, LineDirection::Vertical);
    const std::vector<Call> lines = dc.Calls(Kind::LineTo);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Points, (std::vector<Point>{{10, 20}, {90, 20}}));
    EXPECT_EQ(lines[1].Points, (std::vector<Point>{{10, 20}, {10, 90}}));
}

TEST_F(ChartPaintTest, CurvesBeforeTheBirthDateStayInsideTheWave)
{
    // A chart may start before the birth date (a printed chart of an unborn
    // person); the curves must still read the wave table inside its bounds.
    const DayNumber birth = DayNumberOf(2000, 3, 1);
    // All 31 columns, from 40 to 10 days before the birth, have a negative age. The remainder of a
    // negative number is negative in C++ (-40 % 28 is -12), so it must be brought into the period
    // before it can index a table.
    Paint(640, 480, 31, birth - 40, birth - 40, birth);
    for (const Call& curve : Dc.Calls(Kind::Polyline)) {
        for (const Point& p : curve.DevicePoints) {
            // 43 is the height of a curve's top, one pixel below the chart's upper edge; the lower
            // limit is merely the client's bottom edge.
            EXPECT_GE(p.y, 43);
            EXPECT_LE(p.y, 480);
        }
    }
}

} // namespace
