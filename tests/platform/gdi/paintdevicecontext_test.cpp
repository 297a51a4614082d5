/*
 * Draws through PaintDeviceContext onto small images and compares pixels, ink counts and bounds
 * with the results GDI drawing rules lead to. The first tests share a white canvas and cover
 * shapes, pens, text, bitmaps and device figures; later ones use images of their own for dash
 * patterns, a device without the raster engine and a device pixel ratio of 2. Contexts sit in
 * inner blocks where pixels are read afterwards, since their drawing has to be finished by then.
 * Positions given to a context are logical, while those read from an image are device pixels, and
 * the two differ once an origin is shifted or the ratio is not 1.
 */
#include "platform/gdi/paintdevicecontext.h"

#include "platform/gdi/bitmap.h"

#include <QColor>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr COLORREF Black = RGB(0, 0, 0);
constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Blue = RGB(0, 0, 255);
constexpr COLORREF Green = RGB(0, 255, 0);

// A COLORREF keeps red in its lowest byte and a QRgb keeps it in the third, so the channels are
// taken apart and put together anew: Red is 0x0000FF before and 0xFF0000 after. The mask drops the
// opaque alpha that qRgb adds, so that the result can be compared with At.
QRgb Rgb(COLORREF colour)
{
    return qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour)) & 0xFFFFFF;
}

// A white image to draw on; each test draws through a PaintDeviceContext that ends
// before the pixels are read.
class PainterCanvas : public testing::Test {
protected:
    PainterCanvas() { image.fill(Qt::white); }

    QRgb At(int x, int y) const { return image.pixel(x, y) & 0xFFFFFF; }
    bool IsWhite(int x, int y) const { return At(x, y) == 0xFFFFFF; }
    // Pixels of the row y from x = 0 to 199 that are not white.
    int InkInRow(int y) const
    {
        int count = 0;
        for (int x = 0; x < image.width(); ++x)
            count += IsWhite(x, y) ? 0 : 1;
        return count;
    }
    // The bounds of everything drawn, right and bottom excluded.
    QRect InkBounds() const
    {
        // Uniting a null rectangle with another gives the other, so the first inked pixel starts
        // the bounds and a white image leaves them empty.
        QRect bounds;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (!IsWhite(x, y))
                    bounds |= QRect(x, y, 1, 1);
        return bounds;
    }

    QImage image{200, 100, QImage::Format_RGB32};
};

TEST_F(PainterCanvas, RectangleLeavesOutRightAndBottom)
{
    {
        PaintDeviceContext dc(image);
        // No pen is selected, so the black outline checked below comes from the pen a new context
        // starts with.
        dc.SelectObject(CreateSolidBrush(Red));
        dc.Rectangle(2, 3, 10, 8);
    }
    EXPECT_EQ(At(2, 3), Rgb(Black));
    EXPECT_EQ(At(9, 7), Rgb(Black));
    EXPECT_EQ(At(9, 3), Rgb(Black));
    EXPECT_EQ(At(5, 5), Rgb(Red));
    // A QRect made from two points includes both, so these bounds are 8 by 5 pixels: 10 - 2 and 8
    // - 3.
    EXPECT_EQ(InkBounds(), QRect(QPoint(2, 3), QPoint(9, 7)));
}

TEST_F(PainterCanvas, FillRectLeavesOutRightAndBottomAndDrawsNoOutline)
{
    {
        PaintDeviceContext dc(image);
        dc.FillRect({2, 3, 10, 8}, CreateSolidBrush(Blue));
        dc.FillRect({50, 50, 60, 60}, GetStockBrush(StockObject::HollowBrush));
        // The right edge 70 lies left of the left edge 80, so this rectangle is empty and must
        // paint nothing.
        dc.FillRect({80, 80, 70, 90}, CreateSolidBrush(Blue));
    }
    EXPECT_EQ(At(2, 3), Rgb(Blue));
    EXPECT_EQ(At(9, 7), Rgb(Blue));
    // The bounds also prove that the hollow fill and the reversed rectangle left no ink, as either
    // would have stretched them.
    EXPECT_EQ(InkBounds(), QRect(QPoint(2, 3), QPoint(9, 7)));
}

TEST_F(PainterCanvas, HollowBrushAndNullPen)
{
    {
        PaintDeviceContext dc(image);
        dc.SelectObject(GetStockBrush(StockObject::HollowBrush));
        dc.Rectangle(10, 10, 40, 40);
        dc.SelectObject(GetStockPen(StockObject::NullPen));
        dc.SelectObject(CreateSolidBrush(Green));
        dc.Rectangle(100, 10, 120, 30);
        // The null pen is still selected, so the line along row 90 must not show.
        dc.MoveTo(0, 90);
        dc.LineTo(199, 90);
    }
    EXPECT_EQ(At(10, 10), Rgb(Black));
    EXPECT_TRUE(IsWhite(20, 20));
    EXPECT_EQ(At(110, 20), Rgb(Green));
    EXPECT_TRUE(IsWhite(120, 20));
    EXPECT_EQ(InkInRow(90), 0);
}

TEST_F(PainterCanvas, LineToLeavesOutItsEndPoint)
{
    {
        PaintDeviceContext dc(image);
        dc.MoveTo(5, 10);
        dc.LineTo(50, 10);
        dc.MoveTo(100, 20);
        dc.LineTo(100, 60);
    }
    EXPECT_EQ(At(5, 10), Rgb(Black));
    EXPECT_EQ(At(49, 10), Rgb(Black));
    EXPECT_TRUE(IsWhite(50, 10));
    // From x = 5 up to but not including 50 makes 50 - 5 = 45 pixels.
    EXPECT_EQ(InkInRow(10), 45);
    EXPECT_EQ(At(100, 20), Rgb(Black));
    EXPECT_EQ(At(100, 59), Rgb(Black));
    EXPECT_TRUE(IsWhite(100, 60));
    EXPECT_TRUE(IsWhite(100, 19));
}

TEST_F(PainterCanvas, StyledPensLeaveGapsThatSolidOnesDoNot)
{
    struct Case {
        PenStyle Style;
        int Row;
    };
    const Case cases[] = {
        {PenStyle::Solid, 10}, {PenStyle::Dash, 20}, {PenStyle::Dot, 30}, {PenStyle::DashDot, 40}, {PenStyle::DashDotDot, 50}};
    {
        PaintDeviceContext dc(image);
        for (const Case& c : cases) {
            dc.SelectObject(Pen{c.Style, 1, Black});
            dc.MoveTo(0, c.Row);
            dc.LineTo(192, c.Row);
        }
    }
    EXPECT_EQ(InkInRow(10), 192);
    for (const Case& c : cases) {
        if (c.Style == PenStyle::Solid)
            continue;
        // Integer arithmetic makes the limits 172 and 76, so a styled line must ink between 77 and
        // 171 of its 192 pixels: enough gaps to differ from a solid line, enough ink to be a line
        // at all.
        EXPECT_LT(InkInRow(c.Row), 192 * 9 / 10) << static_cast<int>(c.Style);
        EXPECT_GT(InkInRow(c.Row), 192 * 4 / 10) << static_cast<int>(c.Style);
    }
    // The dots of a dotted pen are short, the dashes of a dashed one long.
    auto longestRun = [this](int row) {
        int longest = 0;
        int run = 0;
        for (int x = 0; x < image.width(); ++x) {
            run = IsWhite(x, row) ? 0 : run + 1;
            longest = std::max(longest, run);
        }
        return longest;
    };
    // Rows 30 and 20 are those of the dotted and the dashed pen in the table. The ink totals above
    // would not tell the two patterns apart, but the run lengths do.
    EXPECT_LE(longestRun(30), 4);
    EXPECT_GE(longestRun(20), 12);
}

// A dashed one-pixel line along an axis takes the very pixels the toolkit's own
// stroke of the pen gives it. The stroke is had by drawing the same line on past
// the edge of the image, which a context leaves to the toolkit; up to the end of
// the short line the two must agree pixel for pixel, and after it the short one
// leaves the image white. Each pattern, each axis, lengths from 1 to 120 pixels,
// at the screen's resolution and at 120 and 300 dpi, where the dashes grow.
TEST(PaintDeviceContextDashes, AxisLinesTakeTheStrokesPixels)
{
    // The short lines start at 4 and are 1 + 3 * n long, so the longest, at n = 39, has 118 pixels
    // and ends at 121, inside the image. The long ones have 140 and cross the edge.
    constexpr int Size = 130;
    const auto blank = [](int dpi) {
        QImage image(Size, Size, QImage::Format_RGB32);
        // Qt stores resolution in dots per metre and an inch is 0.0254 m, so 96 dpi becomes 3780
        // after rounding. It has to be set before the context is made, as it is part of what the
        // context draws on.
        image.setDotsPerMeterX(qRound(dpi / 0.0254));
        image.setDotsPerMeterY(qRound(dpi / 0.0254));
        image.fill(Qt::white);
        return image;
    };
    for (const int dpi : {96, 120, 300}) {
        for (const PenStyle style : {PenStyle::Dash, PenStyle::Dot, PenStyle::DashDot, PenStyle::DashDotDot}) {
            for (const bool vertical : {true, false}) {
                QImage drawn = blank(dpi);
                QImage stroked = blank(dpi);
                const auto draw = [&](QImage& image, bool pastTheEdge) {
                    PaintDeviceContext dc(image);
                    dc.SelectObject(Pen{style, 1, Black});
                    for (int n = 0; n < 40; ++n) {
                        // Lines lie three pixels apart, which leaves two white ones between
                        // neighbours, so no line can hide an error in the next.
                        const int across = 3 * n + 2;
                        const int length = pastTheEdge ? Size + 10 : 1 + 3 * n;
                        dc.MoveTo(vertical ? across : 4, vertical ? 4 : across);
                        dc.LineTo(vertical ? across : 4 + length, vertical ? 4 + length : across);
                    }
                };
                draw(drawn, false);
                draw(stroked, true);
                for (int n = 0; n < 40; ++n) {
                    const int across = 3 * n + 2;
                    for (int along = 4; along < Size; ++along) {
                        const int x = vertical ? across : along;
                        const int y = vertical ? along : across;
                        // For n = 2 the line is 7 pixels long: positions 4 to 10 must match the
                        // stroke and 11 to 129 must be white.
                        const QRgb expected = along < 4 + 1 + 3 * n ? stroked.pixel(x, y) : qRgb(255, 255, 255);
                        // An assertion, so the first wrong pixel ends the test instead of
                        // reporting thousands more.
                        ASSERT_EQ(drawn.pixel(x, y), expected) << "dpi " << dpi << ", style " << static_cast<int>(style)
                                                               << (vertical ? ", vertical" : ", horizontal") << ", line " << n
                                                               << ", at " << along;
                    }
                }
            }
        }
    }
}

TEST_F(PainterCanvas, WidePensAreWide)
{
    {
        PaintDeviceContext dc(image);
        dc.SelectObject(Pen{PenStyle::Solid, 3, Red});
        dc.MoveTo(20, 50);
        dc.LineTo(180, 50);
    }
    // The width is counted down column 100, far from both ends, so the shape of the line's caps
    // has no influence.
    int rows = 0;
    for (int y = 40; y < 60; ++y)
        rows += IsWhite(100, y) ? 0 : 1;
    EXPECT_EQ(rows, 3);
}

TEST_F(PainterCanvas, PolylineConnectsAllPoints)
{
    {
        PaintDeviceContext dc(image);
        const std::vector<Point> points{{10, 10}, {60, 10}, {60, 60}};
        dc.Polyline(points);
    }
    EXPECT_EQ(At(30, 10), Rgb(Black));
    // The point (60, 10) ends one segment and starts the next, so a gap at the joint would show
    // here.
    EXPECT_EQ(At(60, 10), Rgb(Black));
    EXPECT_EQ(At(60, 40), Rgb(Black));
}

TEST_F(PainterCanvas, ViewportOriginShiftsTheDrawing)
{
    {
        PaintDeviceContext dc(image);
        dc.SetViewportOrg(20, 30);
        dc.FillRect({0, 0, 5, 5}, CreateSolidBrush(Blue));
        // Logical (-20, -30) plus the origin (20, 30) is device (0, 0), so negative coordinates
        // still reach the corner of the image, here with a single pixel.
        dc.FillRect({-20, -30, -19, -29}, CreateSolidBrush(Red));
    }
    EXPECT_EQ(At(20, 30), Rgb(Blue));
    EXPECT_EQ(At(24, 34), Rgb(Blue));
    EXPECT_TRUE(IsWhite(25, 34));
    EXPECT_EQ(At(0, 0), Rgb(Red));
}

// Where the ink of one text falls for each alignment, against its anchor.
TEST_F(PainterCanvas, TextIsPlacedByTheAlignment)
{
    struct Case {
        unsigned Align;
        const char* Name;
    };
    const Case cases[] = {{TA_LEFT | TA_TOP, "left top"}, {TA_CENTER | TA_TOP, "centre top"},
        {TA_RIGHT | TA_TOP, "right top"}, {TA_LEFT | TA_BASELINE, "left baseline"}, {TA_LEFT | TA_BOTTOM, "left bottom"}};
    LogFont description;
    description.Height = 30;
    description.PitchAndFamily = FF_SWISS;
    const Point anchor{100, 50};
    for (const Case& c : cases) {
        // The cases share the fixture's image, so ink of the case before has to be wiped or it
        // would widen the bounds.
        image.fill(Qt::white);
        TextMetrics metrics;
        Size extent;
        {
            PaintDeviceContext dc(image);
            dc.SelectObject(CreateFontIndirect(description));
            dc.SetBkMode(TRANSPARENT);
            dc.SetTextAlign(c.Align);
            // Capital Ms have flat feet and nothing below the baseline, so the lowest inked row
            // tells where the baseline lies.
            dc.TextOut(anchor.x, anchor.y, "MMM");
            // Metrics and extent depend on the selected font, so they are taken while the context
            // still exists and kept for the checks after it.
            metrics = dc.GetTextMetrics();
            extent = dc.GetTextExtent("MMM");
        }
        const QRect ink = InkBounds();
        ASSERT_FALSE(ink.isEmpty()) << c.Name;
        // In the Windows values TA_CENTER (6) contains the bit of TA_RIGHT (2), and TA_BASELINE
        // (24) that of TA_BOTTOM (8). Masking with the wider value and comparing the result keeps
        // them apart, where a plain test of the right bit would also hit centred text.
        const int horizontal = c.Align & TA_CENTER;
        const int vertical = c.Align & TA_BASELINE;
        if (horizontal == TA_LEFT) {
            EXPECT_GE(ink.left(), anchor.x) << c.Name;
            // The glyph may start a little inside its cell, so up to 3 pixels of side bearing are
            // allowed.
            EXPECT_LE(ink.left(), anchor.x + 3) << c.Name;
        } else if (horizontal == TA_CENTER) {
            // The right edge of a QRect is its last pixel, so 1 is added to get the middle of the
            // ink. The tolerance covers side bearings and the rounding of the division.
            EXPECT_LE(std::abs((ink.left() + ink.right() + 1) / 2 - anchor.x), 2) << c.Name;
        } else {
            EXPECT_LE(ink.right(), anchor.x - 1) << c.Name;
            EXPECT_GE(ink.right(), anchor.x - 4) << c.Name;
        }
        // The capital M stands on the baseline and reaches up to about the ascent.
        int baseline = anchor.y + metrics.tmAscent;
        if (vertical == TA_BASELINE)
            baseline = anchor.y;
        else if (vertical == TA_BOTTOM)
            baseline = anchor.y - metrics.tmHeight + metrics.tmAscent;
        // The baseline is the boundary below the glyph, so the last inked row is the one just
        // above it.
        EXPECT_EQ(ink.bottom(), baseline - 1) << c.Name;
        EXPECT_GE(ink.top(), baseline - metrics.tmAscent) << c.Name;
        EXPECT_LE(ink.width(), extent.cx) << c.Name;
    }
}

TEST_F(PainterCanvas, OpaqueTextFillsItsCell)
{
    Size extent;
    {
        PaintDeviceContext dc(image);
        dc.SetBkColor(Green);
        // No background mode has been set yet, so the green cell shows that a new context draws
        // text opaque.
        dc.TextOut(10, 20, "Day");
        extent = dc.GetTextExtent("Day");
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(10, 60, "Day");
    }
    EXPECT_EQ(extent.cy, 16);
    EXPECT_EQ(At(10, 20), Rgb(Green));
    // The last pixel inside the cell; the two checks after it look one step past the right and
    // bottom edges.
    EXPECT_EQ(At(10 + extent.cx - 1, 20 + extent.cy - 1), Rgb(Green));
    EXPECT_TRUE(IsWhite(10 + extent.cx, 20));
    EXPECT_TRUE(IsWhite(10, 20 + extent.cy));
    EXPECT_TRUE(IsWhite(10, 60));
    // Row 70 crosses the transparent text, whose cell starts at 60. Ink here beside a white corner
    // at (10, 60) means that glyphs were drawn without their background.
    EXPECT_GT(InkInRow(70), 0);
}

TEST_F(PainterCanvas, MonochromeBitmapTakesTheTextAndBackgroundColours)
{
    QImage mono(8, 8, QImage::Format_Mono);
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    // Index 1 is white in the colour table, so the picture is white but for the two pixels set to
    // 0. When blitted, 0 takes the text colour and 1 the background colour, whatever the table
    // says.
    mono.fill(1);
    mono.setPixel(1, 1, 0);
    mono.setPixel(6, 6, 0);
    const Bitmap picture(mono);
    ASSERT_TRUE(picture.IsMonochrome());
    {
        PaintDeviceContext dc(image);
        dc.SetTextColor(Red);
        dc.SetBkColor(Blue);
        dc.BitBlt(50, 50, 4, 4, picture, 0, 0);
        // A part from the middle of the picture.
        dc.BitBlt(100, 50, 4, 4, picture, 4, 4);
    }
    EXPECT_EQ(At(51, 51), Rgb(Red));
    EXPECT_EQ(At(50, 50), Rgb(Blue));
    EXPECT_EQ(At(53, 53), Rgb(Blue));
    EXPECT_TRUE(IsWhite(54, 54));
    EXPECT_EQ(At(102, 52), Rgb(Red));
    EXPECT_EQ(At(101, 51), Rgb(Blue));
}

TEST_F(PainterCanvas, ColourBitmapIsCopied)
{
    QImage colour(10, 10, QImage::Format_RGB32);
    colour.fill(QColor(1, 2, 3));
    colour.setPixel(5, 5, qRgb(200, 100, 50));
    {
        PaintDeviceContext dc(image);
        // Asks for 20 by 20 pixels, but from (5, 5) the picture has just 5 by 5 left, so the copy
        // ends at (4, 4).
        dc.BitBlt(0, 0, 20, 20, Bitmap(colour), 5, 5);
    }
    EXPECT_EQ(At(0, 0), qRgb(200, 100, 50) & 0xFFFFFF);
    EXPECT_EQ(At(4, 4), qRgb(1, 2, 3) & 0xFFFFFF);
    // Beyond the picture the device is left as it was.
    EXPECT_TRUE(IsWhite(5, 5));
}

TEST_F(PainterCanvas, DeviceCapsComeFromThePaintDevice)
{
    QImage page(300, 200, QImage::Format_RGB32);
    // 11811 dots per metre times 0.0254 is 300 dpi.
    page.setDotsPerMeterX(11811);
    page.setDotsPerMeterY(11811);
    {
        PaintDeviceContext dc(image);
        EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 200);
        EXPECT_EQ(dc.GetDeviceCaps(VERTRES), 100);
        EXPECT_EQ(dc.GetDeviceCaps(BITSPIXEL), 32);
        EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 96);
    }
    PaintDeviceContext dc(page);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 300);
    // The default font grows with the resolution: its 16 pixels at 96 dpi become 16 * 300 / 96 =
    // 50.
    EXPECT_EQ(dc.GetTextMetrics().tmHeight, 50);
}

TEST_F(PainterCanvas, ABorrowedPainterGetsItsStateBack)
{
    QPainter painter(&image);
    // Pen colour and antialiasing both differ from a new painter's defaults, so a context that
    // reset the painter instead of restoring its state would be noticed.
    painter.setPen(QColor(Qt::green));
    painter.setRenderHint(QPainter::Antialiasing, true);
    {
        PaintDeviceContext dc(painter);
        dc.SelectObject(Pen{PenStyle::Dot, 3, Red});
        dc.MoveTo(0, 10);
        dc.LineTo(100, 10);
        dc.TextOut(0, 20, "text");
    }
    EXPECT_EQ(painter.pen().color(), QColor(Qt::green));
    EXPECT_EQ(painter.pen().style(), Qt::SolidLine);
    EXPECT_TRUE(painter.testRenderHint(QPainter::Antialiasing));
    // The context borrowed the painter and left it active, so it is ended here before the image is
    // read.
    painter.end();
    EXPECT_EQ(At(1, 10), Rgb(Red));
}

// A device whose engine is not the raster engine, as a printer's is not: it hands
// every text over to a painter on an image, so what a printer's page would show
// can be looked at.
class TextOnlyPrinterPage final : public QPaintDevice {
public:
    // The engine keeps a reference to the image, which therefore has to outlive the page.
    explicit TextOnlyPrinterPage(QImage& image) : Engine(image) {}
    QPaintEngine* paintEngine() const override { return &Engine; }

protected:
    // Size and resolution are those of the image behind the page, so fonts get the same pixel size
    // here as on a screen image of equal resolution.
    int metric(PaintDeviceMetric metric) const override
    {
        const QImage& image = Engine.Image;
        switch (metric) {
        case PdmWidth: return image.width();
        case PdmHeight: return image.height();
        case PdmDpiX: case PdmPhysicalDpiX: return image.logicalDpiX();
        case PdmDpiY: case PdmPhysicalDpiY: return image.logicalDpiY();
        case PdmDepth: return image.depth();
        case PdmWidthMM: return image.widthMM();
        case PdmHeightMM: return image.heightMM();
        case PdmNumColors: return image.colorCount();
        case PdmDevicePixelRatio: return 1;
        // Qt asks for this ratio as an integer multiplied by its own scale factor, so a ratio of 1
        // is the factor itself.
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        default: return QPaintDevice::metric(metric);
        }
    }

private:
    class TextEngine final : public QPaintEngine {
    public:
        explicit TextEngine(QImage& image) : Image(image) {}
        // The device passed in is the page itself; the real drawing goes to a second painter,
        // opened on the image for as long as the page is painted on.
        bool begin(QPaintDevice*) override { return Target.begin(&Image); }
        bool end() override { return Target.end(); }
        // Any type but Raster would make the context see a device that is not a screen image; User
        // is Qt's value for engines of one's own.
        Type type() const override { return QPaintEngine::User; }
        // Hands on changes of pen and font alone. Changes of brush, clip or transformation do not
        // reach Target, so drawing that relies on them would come out differently on the image.
        void updateState(const QPaintEngineState& state) override
        {
            if (state.state() & DirtyPen)
                Target.setPen(state.pen());
            if (state.state() & DirtyFont)
                Target.setFont(state.font());
        }
        void drawTextItem(const QPointF& at, const QTextItem& item) override { Target.drawTextItem(at, item); }
        // QPaintEngine declares this pure virtual, so it has to exist, but pictures drawn on the
        // page are dropped.
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}

        QImage& Image;
        QPainter Target;
    };
    // Mutable because paintEngine is const in QPaintDevice and yet must return an engine that can
    // be changed.
    mutable TextEngine Engine;
};

// A printer's text stands exactly where the screen puts it: its glyphs come out
// on the same pixels, in each face the printed pages use and at each alignment.
TEST(PaintDeviceContextPrinter, TextStandsWhereTheScreenPutsIt)
{
    struct Case {
        const char* Face;
        int Height;
        unsigned Align;
    };
    const Case cases[] = {{"Times", 47, TA_LEFT | TA_TOP}, {"Arial", 30, TA_CENTER | TA_TOP},
        {"Courier", 23, TA_LEFT | TA_BASELINE}, {"Times", 19, TA_RIGHT | TA_BOTTOM}};
    for (const Case& c : cases) {
        LogFont description;
        description.Height = c.Height;
        description.FaceName = c.Face;
        const auto draw = [&](DeviceContext& dc) {
            dc.SelectObject(CreateFontIndirect(description));
            dc.SetBkMode(TRANSPARENT);
            dc.SetTextAlign(c.Align);
            dc.TextOut(150, 60, "Hagrid's 1994 jumps");
        };
        QImage screen(300, 120, QImage::Format_RGB32);
        screen.fill(Qt::white);
        // Copied after the fill and before any drawing, so both images start with the same pixels,
        // size and resolution.
        QImage printed = screen;
        {
            PaintDeviceContext dc(screen);
            draw(dc);
        }
        {
            TextOnlyPrinterPage page(printed);
            PaintDeviceContext dc(page);
            draw(dc);
        }
        EXPECT_NE(screen, QImage(screen.size(), screen.format())) << c.Face;
        EXPECT_EQ(printed, screen) << c.Face << " " << c.Height;
    }
}

// On a screen of device pixel ratio 2 everything is drawn in logical pixels and
// comes out twice as large.
TEST(PaintDeviceContextScaled, DrawsInLogicalPixels)
{
    // 80 device pixels at ratio 2 are 40 logical ones, which is the width HORZRES must report.
    QImage image(80, 80, QImage::Format_RGB32);
    image.setDevicePixelRatio(2);
    image.fill(Qt::white);
    {
        PaintDeviceContext dc(image);
        EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 40);
        dc.FillRect({0, 0, 5, 5}, CreateSolidBrush(Blue));
        dc.MoveTo(10, 20);
        dc.LineTo(30, 20);
    }
    auto at = [&image](int x, int y) { return image.pixel(x, y) & 0xFFFFFF; };
    // The logical square from 0 to 5 covers device pixels 0 to 9, so (9, 9) is its last pixel and
    // (10, 10) the first outside.
    EXPECT_EQ(at(9, 9), Rgb(Blue));
    EXPECT_EQ(at(10, 10), 0xFFFFFFu);
    int lineRows = 0;
    // Logical row 20 falls on device row 40, so rows 36 to 43 hold the whole line, and a pen one
    // logical pixel wide must ink two of them.
    for (int y = 36; y < 44; ++y)
        lineRows += at(40, y) == 0xFFFFFFu ? 0 : 1;
    EXPECT_EQ(lineRows, 2);
    // The end point x = 30 is left out, so the line stops at device column 2 * 30 - 1 = 59.
    EXPECT_EQ(at(59, 40), Rgb(Black));
    EXPECT_EQ(at(60, 40), 0xFFFFFFu);
}

// A bitmap of one pixel per logical pixel, such as a tool bar picture, drawn on a
// screen of ratio 2: each pixel becomes a block of 2 × 2 device pixels of exactly
// its colour, with no blended colours at the edges between them.
TEST(PaintDeviceContextScaled, LowResolutionBitmapIsScaledInSharpBlocks)
{
    QImage picture(4, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            picture.setPixel(x, y, (x + y) % 2 == 0 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    QImage screen(40, 40, QImage::Format_RGB32);
    screen.setDevicePixelRatio(2);
    screen.fill(Qt::white);
    {
        PaintDeviceContext dc(screen);
        dc.BitBlt(5, 5, 4, 4, Bitmap(picture), 0, 0);
    }
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(screen.pixel(10 + x, 10 + y), picture.pixel(x / 2, y / 2)) << x << ", " << y;
    }
    EXPECT_EQ(screen.pixel(18, 10), qRgb(255, 255, 255));
}

// A picture drawn for ratio 2 counts its size in logical pixels and is copied
// pixel for pixel onto a screen of that ratio, a part of it by logical position.
TEST(PaintDeviceContextScaled, HighResolutionBitmapIsCopiedPixelForPixel)
{
    QImage picture(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            picture.setPixel(x, y, qRgb(x * 30, y * 30, 100));
    // Set before the Bitmap is built, which then reports 8 / 2 = 4 for its width and height.
    picture.setDevicePixelRatio(2);
    const Bitmap bitmap(picture);
    EXPECT_EQ(bitmap.Width(), 4);
    EXPECT_EQ(bitmap.Height(), 4);
    QImage screen(40, 40, QImage::Format_RGB32);
    screen.setDevicePixelRatio(2);
    screen.fill(Qt::white);
    {
        PaintDeviceContext dc(screen);
        dc.BitBlt(2, 2, 4, 4, bitmap, 0, 0);
        // The lower right quarter, at (10, 2).
        dc.BitBlt(10, 2, 2, 2, bitmap, 2, 2);
    }
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(screen.pixel(4 + x, 4 + y), picture.pixel(x, y)) << x << ", " << y;
    }
    for (int y = 0; y < 4; ++y) {
        // The logical source (2, 2) is pixel (4, 4) of the picture, and the target (10, 2) is
        // device (20, 4); 2 by 2 logical pixels make the 4 by 4 compared here.
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(screen.pixel(20 + x, 4 + y), picture.pixel(4 + x, 4 + y)) << x << ", " << y;
    }
    EXPECT_EQ(screen.pixel(24, 4), qRgb(255, 255, 255));
}

} // namespace
