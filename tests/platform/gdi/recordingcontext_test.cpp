/*
 * Checks the log that a RecordingContext keeps of the drawing calls made on it: their order, the
 * pen, colours and origin in force at the time, and the points in logical and device coordinates.
 * The fixture makes a fixed drawing in SetUp, and its tests read that log whole, by kind or as
 * dumped text. The other tests use a context of their own, for a bitmap copy and for device
 * capabilities that can be changed and that the system font's height depends on.
 */
#include "tests/support/recordingcontext.h"

#include "platform/gdi/bitmap.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Kind = RecordingContext::Kind;

// A small drawing like a legend line: a pen, a sample line, a label.
class RecordedDrawing : public testing::Test {
protected:
    void SetUp() override
    {
        // Device y is logical y plus 100 from here on, so the line at y 7 is logged at device y
        // 107.
        dc.SetViewportOrg(0, 100);
        // SelectObject hands back the pen selected before; it is kept so that the last call can
        // restore it.
        old = dc.SelectObject(CreatePen(static_cast<int>(PenStyle::Dash), 2, RGB(255, 0, 0)));
        dc.MoveTo(8, 7);
        dc.LineTo(79, 7);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(0, 0, 128));
        dc.SetTextAlign(TA_CENTER | TA_TOP);
        dc.TextOut(88, 0, "Physical");
        // The negative logical y values land on the device: -100 + 100 = 0 and -80 + 100 = 20.
        dc.FillRect({0, -100, 20, -80}, CreateSolidBrush(RGB(1, 2, 3)));
        dc.SelectObject(old);
    }

    RecordingContext dc;
    Pen old;
};

TEST_F(RecordedDrawing, LogsEveryCallInOrder)
{
    std::vector<Kind> kinds;
    for (const auto& call : dc.Calls())
        kinds.push_back(call.What);
    // Both pen selections appear, the first and the restoring one, while creating the pen and the
    // brush leaves no entry.
    const std::vector<Kind> expected{Kind::SetViewportOrg, Kind::SelectPen, Kind::MoveTo, Kind::LineTo,
        Kind::SetBkMode, Kind::SetTextColor, Kind::SetTextAlign, Kind::TextOut, Kind::FillRect, Kind::SelectPen};
    EXPECT_EQ(kinds, expected) << dc.Dump();
}

TEST_F(RecordedDrawing, DrawingCallsCarryTheStateTheyWereMadeWith)
{
    const auto line = dc.Calls(Kind::LineTo).at(0);
    EXPECT_EQ(line.SelectedPen, (Pen{PenStyle::Dash, 2, RGB(255, 0, 0)}));
    // LineTo is logged with two points: the start, which comes from the preceding MoveTo, and its
    // own end.
    EXPECT_EQ(line.DevicePoints, (std::vector<Point>{{8, 107}, {79, 107}}));

    const auto text = dc.Calls(Kind::TextOut).at(0);
    EXPECT_EQ(text.Text, "Physical");
    EXPECT_EQ(text.Points, (std::vector<Point>{{88, 0}}));
    EXPECT_EQ(text.DevicePoints, (std::vector<Point>{{88, 100}}));
    EXPECT_EQ(text.TextColour, RGB(0, 0, 128));
    EXPECT_EQ(text.BackgroundMode, TRANSPARENT);
    EXPECT_EQ(text.Align, TA_CENTER | TA_TOP);
    EXPECT_EQ(text.Origin, (Point{0, 100}));

    const auto fill = dc.Calls(Kind::FillRect).at(0);
    EXPECT_EQ(fill.FillBrush, CreateSolidBrush(RGB(1, 2, 3)));
    EXPECT_EQ(fill.LogicalRect(), (Rect{0, -100, 20, -80}));
    EXPECT_EQ(fill.DeviceRect(), (Rect{0, 0, 20, 20}));

    // The last selection put the old pen back, which on a fresh context is the stock black one.
    EXPECT_EQ(dc.Calls(Kind::SelectPen).back().SelectedPen, GetStockPen(StockObject::BlackPen));
}

TEST_F(RecordedDrawing, DumpNamesCallsPointsAndTexts)
{
    const std::string dump = dc.Dump();
    EXPECT_NE(dump.find("LineTo (8,7)@(8,107) (79,7)@(79,107)"), std::string::npos) << dump;
    EXPECT_NE(dump.find("TextOut (88,0)@(88,100) 'Physical'"), std::string::npos) << dump;
    EXPECT_NE(dump.find("SelectPen style 1 width 2 #ff0000"), std::string::npos) << dump;
    dc.Clear();
    EXPECT_TRUE(dc.Dump().empty());
}

TEST(RecordingContext, BitBltLogsTargetAndSource)
{
    RecordingContext dc;
    dc.SetViewportOrg(2, 3);
    dc.BitBlt(10, 20, 30, 40, Bitmap(QImage(50, 60, QImage::Format_Mono)), 5, 6);
    const auto blit = dc.Calls(Kind::BitBlt).at(0);
    // Width and height become right and bottom edges: 10 + 30 = 40 and 20 + 40 = 60. The origin
    // (2, 3) shifts the device rectangle only, not the source point.
    EXPECT_EQ(blit.LogicalRect(), (Rect{10, 20, 40, 60}));
    EXPECT_EQ(blit.DeviceRect(), (Rect{12, 23, 42, 63}));
    EXPECT_EQ(blit.Source, (Point{5, 6}));
}

TEST(RecordingContext, DeviceCapsAreSettable)
{
    RecordingContext dc;
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 96);
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 640);
    EXPECT_EQ(dc.GetDeviceCaps(12345), 0);
    EXPECT_EQ(dc.GetTextMetrics().tmHeight, 16);
    // A printer page: the system font follows the resolution, a font asked in
    // pixels keeps its pixels.
    dc.SetDeviceCaps(LOGPIXELSX, 300);
    dc.SetDeviceCaps(LOGPIXELSY, 300);
    dc.SetDeviceCaps(HORZRES, 2400);
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 2400);
    // The default 16 pixels at 96 per inch are a sixth of an inch, which is 50 pixels at 300.
    EXPECT_EQ(dc.GetTextMetrics().tmHeight, 50);
    LogFont title;
    title.Height = 108;
    title.Width = 36;
    title.PitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    title.FaceName = "Helvetica";
    dc.SelectObject(CreateFontIndirect(title));
    EXPECT_EQ(dc.GetTextMetrics().tmHeight, 108);
}

} // namespace
