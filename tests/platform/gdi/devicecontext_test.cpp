/*
 * Checks the state and the coordinate handling of a device context through RecordingContext, which
 * keeps the drawing calls with both their logical and their device points. The state tests rely on
 * setters and SelectObject returning what they replace, so the result of one call shows what an
 * earlier one stored. The drawing tests read the records back by kind.
 */
#include "platform/gdi/devicecontext.h"

#include "platform/gdi/bitmap.h"
#include "tests/support/recordingcontext.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Kind = RecordingContext::Kind;

TEST(DeviceContext, StartsWithTheDefaultObjectsAndState)
{
    RecordingContext dc;
    EXPECT_EQ(dc.CurrentPen(), GetStockPen(StockObject::BlackPen));
    EXPECT_EQ(dc.CurrentBrush(), GetStockBrush(StockObject::WhiteBrush));
    EXPECT_EQ(dc.CurrentFont(), GetStockFont(StockObject::SystemFont));
    EXPECT_EQ(dc.GetViewportOrg(), (Point{0, 0}));
    // The value given back by the first call of a setter is the default, so no separate getter is
    // needed.
    EXPECT_EQ(dc.SetTextAlign(TA_CENTER), TA_LEFT | TA_TOP);
    EXPECT_EQ(dc.SetBkMode(TRANSPARENT), OPAQUE);
    EXPECT_EQ(dc.SetTextColor(RGB(1, 2, 3)), RGB(0, 0, 0));
    EXPECT_EQ(dc.SetBkColor(RGB(1, 2, 3)), RGB(255, 255, 255));
}

TEST(DeviceContext, EachSetterGivesBackWhatItReplaces)
{
    RecordingContext dc;
    const Pen red = CreatePen(static_cast<int>(PenStyle::Dot), 1, RGB(255, 0, 0));
    const Pen wide = CreatePen(static_cast<int>(PenStyle::Solid), 3, RGB(0, 0, 255));
    EXPECT_EQ(dc.SelectObject(red), GetStockPen(StockObject::BlackPen));
    EXPECT_EQ(dc.SelectObject(wide), red);
    EXPECT_EQ(dc.CurrentPen(), wide);

    const Brush green = CreateSolidBrush(RGB(0, 255, 0));
    EXPECT_EQ(dc.SelectObject(green), GetStockBrush(StockObject::WhiteBrush));
    EXPECT_EQ(dc.SelectObject(GetStockBrush(StockObject::HollowBrush)), green);

    LogFont description;
    description.Height = 23;
    const Font dayFont = CreateFontIndirect(description);
    // The replaced font is kept because selecting it again must both restore it and give dayFont
    // back.
    const Font system = dc.SelectObject(dayFont);
    EXPECT_TRUE(system.IsSystemFont);
    EXPECT_EQ(dc.SelectObject(system), dayFont);

    EXPECT_EQ(dc.SetTextAlign(TA_RIGHT | TA_BOTTOM), TA_LEFT | TA_TOP);
    EXPECT_EQ(dc.SetTextAlign(TA_LEFT), TA_RIGHT | TA_BOTTOM);
    EXPECT_EQ(dc.SetViewportOrg(5, 7), (Point{0, 0}));
    EXPECT_EQ(dc.SetViewportOrg(0, 0), (Point{5, 7}));
}

TEST(DeviceContext, AnUnknownModeChangesNothing)
{
    RecordingContext dc;
    EXPECT_EQ(dc.SetMapMode(MM_TEXT), MM_TEXT);
    // A refused mapping mode is answered with 0, whereas the refused background mode 7 below is
    // answered with the mode in force. The call after it still returns TRANSPARENT, so 7 was not
    // stored.
    EXPECT_EQ(dc.SetMapMode(MM_TEXT + 1), 0);
    dc.SetBkMode(TRANSPARENT);
    EXPECT_EQ(dc.SetBkMode(7), TRANSPARENT);
    EXPECT_EQ(dc.SetBkMode(OPAQUE), TRANSPARENT);
}

TEST(DeviceContext, SelectingAFontChangesTheMetrics)
{
    RecordingContext dc;
    EXPECT_EQ(dc.GetTextMetrics().tmHeight, 16);
    LogFont description;
    description.Height = 30;
    // The metrics follow the selected font at once, with no drawing in between.
    const Font old = dc.SelectObject(CreateFontIndirect(description));
    EXPECT_EQ(dc.GetTextMetrics().tmHeight, 30);
    EXPECT_EQ(dc.GetTextExtent("Wednesday").cy, 30);
    dc.SelectObject(old);
    EXPECT_EQ(dc.GetTextMetrics().tmHeight, 16);
}

TEST(DeviceContext, ViewportOriginMapsLogicalToDevice)
{
    RecordingContext dc;
    dc.SetViewportOrg(10, 200);
    struct Case {
        Point Device;
        Point Logical;
    };
    // Logical is device minus origin: with the origin at (10, 200), the device point (0, 42)
    // becomes (-10, -158).
    const Case cases[] = {{{10, 200}, {0, 0}}, {{0, 42}, {-10, -158}}, {{640, 480}, {630, 280}}};
    for (const Case& c : cases)
        EXPECT_EQ(dc.DPtoLP(c.Device), c.Logical);
    EXPECT_EQ(dc.DPtoLP(Rect{0, 42, 640, 480}), (Rect{-10, -158, 630, 280}));

    // Drawing goes the other way and adds the origin, so (0, -158) arrives at (10, 42) and (630,
    // 0) at (640, 200).
    dc.MoveTo(0, -158);
    dc.LineTo(630, 0);
    dc.TextOut(-10, 3, "x");
    const auto lines = dc.Calls(Kind::LineTo);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].DevicePoints, (std::vector<Point>{{10, 42}, {640, 200}}));
    EXPECT_EQ(lines[0].Points, (std::vector<Point>{{0, -158}, {630, 0}}));
    EXPECT_EQ(dc.Calls(Kind::TextOut).at(0).DevicePoints, (std::vector<Point>{{0, 203}}));
}

TEST(DeviceContext, LinesRunFromTheCurrentPosition)
{
    RecordingContext dc;
    dc.MoveTo(1, 2);
    dc.LineTo(5, 2);
    dc.LineTo(5, 9);
    // A polyline neither starts at nor moves the current position.
    const std::vector<Point> points{{100, 100}, {110, 90}, {120, 100}};
    dc.Polyline(points);
    dc.LineTo(0, 0);
    const auto lines = dc.Calls(Kind::LineTo);
    // The polyline is recorded under its own kind, so only the three LineTo calls count here.
    ASSERT_EQ(lines.size(), 3u) << dc.Dump();
    EXPECT_EQ(lines[0].Points, (std::vector<Point>{{1, 2}, {5, 2}}));
    EXPECT_EQ(lines[1].Points, (std::vector<Point>{{5, 2}, {5, 9}}));
    EXPECT_EQ(lines[2].Points, (std::vector<Point>{{5, 9}, {0, 0}}));
    EXPECT_EQ(dc.Calls(Kind::Polyline).at(0).Points, points);
}

TEST(DeviceContext, DegenerateCallsDrawNothing)
{
    RecordingContext dc;
    const std::vector<Point> one{{3, 3}};
    // One point makes no segment, so nothing is recorded for it, nor for an empty list, a width of
    // 0 or a height of -1.
    dc.Polyline(one);
    dc.Polyline({});
    dc.BitBlt(0, 0, 0, 10, Bitmap(), 0, 0);
    dc.BitBlt(0, 0, 10, -1, Bitmap(), 0, 0);
    EXPECT_TRUE(dc.Calls().empty()) << dc.Dump();
}

TEST(DeviceContext, RectangleCornersAreNormalised)
{
    RecordingContext dc;
    // The corners come in as lower right and upper left; each axis is put in order before the call
    // is recorded.
    dc.Rectangle(30, 40, 10, 20);
    EXPECT_EQ(dc.Calls(Kind::Rectangle).at(0).LogicalRect(), (Rect{10, 20, 30, 40}));
}

} // namespace
