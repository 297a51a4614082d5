#include "platform/gdi/paintdevicecontext.h"

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dashpattern.h"
#include "platform/gdi/realisedfont.h"
#include "platform/qtconversions.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QSize>
#include <QSizeF>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QRectF>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

bool IsDashed(PenStyle style)
{
    return style == PenStyle::Dash || style == PenStyle::Dot || style == PenStyle::DashDot
        || style == PenStyle::DashDotDot;
}

// The dashes of a dashed one-pixel line along an axis, as the raster engine's
// stroker picks its pixels: it walks the line a pixel at a time from its start
// and draws a pixel when the pixel's middle falls in a dash. Positions are
// counted in 1/64 pixel, each dash at least 1/64 long, and the walk steps to the
// next dash at most once a pixel, all as the stroker does, so that the same
// pixels come out. Calls dash(first, count) for each run of drawn pixels, the
// first pixel of the line being 0.
template <typename OnDash>
void WalkDashes(const QList<qreal>& pattern, int length, OnDash dash)
{
    constexpr int Pixel = 64;
    std::array<int, 8> ends{}; // where each dash or gap ends, from the pattern's start
    const auto count = static_cast<std::size_t>(std::min<qsizetype>(pattern.size(), ends.size()));
    int total = 0;
    for (std::size_t i = 0; i < count; ++i) {
        total += static_cast<int>(std::max(1.0, pattern[static_cast<qsizetype>(i)] * Pixel));
        ends[i] = total;
    }
    int offset = (Pixel / 2) % total;
    std::size_t index = 0;
    while (offset >= ends[index])
        ++index;
    int runStart = -1;
    for (int k = 0; k < length; ++k) {
        const bool on = index % 2 == 0;
        if (on && runStart < 0)
            runStart = k;
        else if (!on && runStart >= 0) {
            dash(runStart, k - runStart);
            runStart = -1;
        }
        offset += Pixel;
        if (offset >= ends[index])
            index = (index + 1) % count;
        offset %= total;
    }
    if (runStart >= 0)
        dash(runStart, length - runStart);
}

// The picture of a dashed one-pixel line of pen, size pixels (one of them 1),
// on a device of dpiX: the dashes in the pen's colour, the gaps clear. The last
// few pictures are kept, so a paint draws its dotted grid from one picture.
const QImage& DashedLinePicture(const Pen& pen, int dpiX, QSize size)
{
    struct Picture {
        Pen Of;
        int DpiX = 0;
        QSize Size;
        QImage Image;
    };
    constexpr std::size_t PicturesKept = 8;
    static std::vector<Picture> pictures;
    for (const Picture& picture : pictures) {
        if (picture.Of == pen && picture.DpiX == dpiX && picture.Size == size)
            return picture.Image;
    }
    if (pictures.size() >= PicturesKept)
        pictures.erase(pictures.begin());

    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const bool vertical = size.width() == 1;
    const QRgb colour = ToQColor(pen.Colour).rgba();
    WalkDashes(ScaledDashPattern(pen.Style, 1, dpiX), vertical ? size.height() : size.width(), [&](int first, int count) {
        for (int k = first; k < first + count; ++k)
            image.setPixel(vertical ? 0 : k, vertical ? k : 0, colour);
    });
    pictures.push_back(Picture{pen, dpiX, size, std::move(image)});
    return pictures.back().Image;
}

// An SVG document names a text's font by family and size and keeps no stretch,
// so a narrowed font would come out at its natural width there. The text goes
// in unstretched, under a horizontal scale of the stretch: still a text an
// editor can change, as wide as on the screen. False for an unstretched font.
bool DrawScaledForSvg(QPainter& painter, const QFont& face, QPointF topLeft, std::string_view text)
{
    const int stretch = face.stretch();
    if (stretch == 0 || stretch == QFont::Unstretched)
        return false;
    QFont natural = face;
    natural.setStretch(QFont::Unstretched);
    painter.save();
    painter.translate(topLeft);
    painter.scale(stretch / 100.0, 1.0);
    painter.setFont(natural);
    painter.drawText(QPointF(0, QFontMetricsF(natural).ascent()),
                     QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    painter.restore();
    return true;
}

// The size of device in the pixels drawn in. An image or pixmap counts its
// pixels physically; the drawing is in logical pixels, so its size is given in
// those, as a widget's is. A printer's page works its size out from its layout
// each time, so it is asked only when the size is wanted.
QSize LogicalSize(const QPaintDevice& device)
{
    if (device.devType() == QInternal::Image)
        return static_cast<const QImage&>(device).deviceIndependentSize().toSize();
    if (device.devType() == QInternal::Pixmap)
        return static_cast<const QPixmap&>(device).deviceIndependentSize().toSize();
    return {device.width(), device.height()};
}

} // namespace

PaintDeviceContext::PaintDeviceContext(QPainter& painter)
    : Painter(&painter)
{
    Painter->save();
    Prepare();
}

PaintDeviceContext::PaintDeviceContext(QPaintDevice& device)
    : OwnPainter(std::make_unique<QPainter>(&device))
    , Painter(OwnPainter.get())
{
    Painter->save();
    Prepare();
}

PaintDeviceContext::~PaintDeviceContext()
{
    Painter->restore();
}

void PaintDeviceContext::Prepare()
{
    Painter->setRenderHint(QPainter::Antialiasing, false);
    Painter->setRenderHint(QPainter::TextAntialiasing, true);
    Painter->setBrush(Qt::NoBrush);
}

int PaintDeviceContext::GetDeviceCaps(int index)
{
    const QPaintDevice* device = Painter->device();
    if (device == nullptr)
        return 0;
    switch (index) {
    case HORZRES: return LogicalSize(*device).width();
    case VERTRES: return LogicalSize(*device).height();
    case BITSPIXEL: return device->depth();
    case LOGPIXELSX: return device->logicalDpiX();
    case LOGPIXELSY: return device->logicalDpiY();
    default: return 0;
    }
}

const RealisedFont& PaintDeviceContext::Realised()
{
    if (!SelectedRealisation) {
        SelectedRealisation = RealiseFont(CurrentFont(), GetDeviceCaps(LOGPIXELSX), GetDeviceCaps(LOGPIXELSY));
        RealisedFor = CurrentFont();
    }
    return *SelectedRealisation;
}

void PaintDeviceContext::FontChanged()
{
    // A text set line by line selects its font again for every line; the font
    // it already has needs no realisation found again.
    if (SelectedRealisation && CurrentFont() == RealisedFor)
        return;
    SelectedRealisation.reset();
}

TextMetrics PaintDeviceContext::GetTextMetrics()
{
    return Realised().Metrics;
}

Size PaintDeviceContext::GetTextExtent(std::string_view text)
{
    return Realised().TextExtent(text);
}

bool PaintDeviceContext::UsePen()
{
    const Pen& pen = CurrentPen();
    if (pen.Style == PenStyle::Null) {
        Painter->setPen(Qt::NoPen);
        return false;
    }
    const int width = std::max(1, pen.Width);
    QPen qpen(ToQColor(pen.Colour));
    qpen.setWidth(width);
    qpen.setJoinStyle(width > 1 ? Qt::RoundJoin : Qt::MiterJoin);
    // A flat cap is what leaves out the end point of a one-pixel line; a wide
    // solid line ends round, as wide pens always have.
    qpen.setCapStyle(width > 1 && pen.Style == PenStyle::Solid ? Qt::RoundCap : Qt::FlatCap);
    if (const QList<qreal> pattern = ScaledDashPattern(pen.Style, width, GetDeviceCaps(LOGPIXELSX)); !pattern.isEmpty())
        qpen.setDashPattern(pattern);
    Painter->setPen(qpen);
    return true;
}

void PaintDeviceContext::DrawLine(Point from, Point to)
{
    if (from == to)
        return;
    const Pen& pen = CurrentPen();
    const bool alongAxis = from.x == to.x || from.y == to.y;
    if (pen.Width <= 1 && pen.Style == PenStyle::Solid && alongAxis) {
        FillAxisLine(from, to);
        return;
    }
    if (pen.Width <= 1 && alongAxis && DrawDashedAxisLine(from, to))
        return;
    if (!UsePen())
        return;
    Painter->drawLine(QPoint(from.x, from.y), QPoint(to.x, to.y));
}

// A dashed or dotted one-pixel line along an axis, the dotted grid of the chart,
// is drawn as a picture of the line, clear between the dashes, made once and
// kept: the stroker spends most of a dashed line's time deciding and blending
// pixel by pixel, and a chart draws the same dotted line some ninety times a
// paint. The picture holds the very pixels the stroker would draw, but only
// where the stroker draws the line itself: on a raster device without scaling
// or opacity, for a line drawn rightwards or downwards that lies on the device.
// Anywhere else (a printer, a scaled screen) the line is stroked, and false
// says so.
bool PaintDeviceContext::DrawDashedAxisLine(Point from, Point to)
{
    const Pen& pen = CurrentPen();
    const QPaintEngine* engine = Painter->paintEngine();
    const QPaintDevice* device = Painter->device();
    if (!IsDashed(pen.Style) || engine == nullptr || engine->type() != QPaintEngine::Raster || device == nullptr
        || Painter->deviceTransform().type() > QTransform::TxTranslate || Painter->testRenderHint(QPainter::Antialiasing)
        || Painter->opacity() != 1.0 || Painter->compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    const QPointF origin = Painter->deviceTransform().map(QPointF(0, 0));
    if (origin.x() != std::floor(origin.x()) || origin.y() != std::floor(origin.y()))
        return false;
    const bool vertical = from.x == to.x;
    const int start = vertical ? from.y : from.x;
    const int end = vertical ? to.y : to.x;
    const QRect line = vertical ? QRect(from.x, start, 1, end - start) : QRect(start, from.y, end - start, 1);
    if (end <= start || !QRect(0, 0, device->width(), device->height()).contains(Painter->worldTransform().mapRect(line)))
        return false;
    Painter->drawImage(line.topLeft(), DashedLinePicture(pen, GetDeviceCaps(LOGPIXELSX), line.size()));
    return true;
}

// A solid one-pixel horizontal or vertical line, the frame of the chart grid, is
// filled instead of stroked: the raster engine fills a rectangle several times
// faster than it strokes a line. The end point is left out, as a stroked line
// leaves it out.
void PaintDeviceContext::FillAxisLine(Point from, Point to)
{
    const bool vertical = from.x == to.x;
    const int start = vertical ? from.y : from.x;
    const int end = vertical ? to.y : to.x;
    const int first = end > start ? start : end + 1;
    const int length = end > start ? end - start : start - end;
    const QRect rect = vertical ? QRect(from.x, first, 1, length) : QRect(first, from.y, length, 1);
    Painter->fillRect(rect, ToQColor(CurrentPen().Colour));
}

void PaintDeviceContext::DrawPolyline(std::span<const Point> points)
{
    if (!UsePen())
        return;
    QPolygon polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const Point& point : points)
        polygon.append(QPoint(point.x, point.y));
    // A wide curve is smoothed; a thin one stays as crisp as the grid around it.
    const bool smooth = CurrentPen().Width > 1;
    Painter->setRenderHint(QPainter::Antialiasing, smooth);
    Painter->drawPolyline(polygon);
    Painter->setRenderHint(QPainter::Antialiasing, false);
}

void PaintDeviceContext::DrawRectangle(const Rect& rect)
{
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return;
    const Brush& brush = CurrentBrush();
    if (brush.Style != BrushStyle::Hollow)
        Painter->fillRect(ToQRect(rect), ToQColor(brush.Colour));
    if (!UsePen())
        return;
    Painter->setBrush(Qt::NoBrush);
    // The outline runs along the outermost pixels inside the rectangle; a wider
    // pen spreads to both sides of that line.
    const int width = std::max(1, CurrentPen().Width);
    if (width == 1) {
        QPen pen = Painter->pen();
        pen.setCapStyle(Qt::SquareCap);
        Painter->setPen(pen);
        Painter->drawRect(QRect(rect.left, rect.top, rect.Width() - 1, rect.Height() - 1));
    } else {
        QPen pen = Painter->pen();
        pen.setJoinStyle(Qt::MiterJoin);
        Painter->setPen(pen);
        Painter->drawRect(QRectF(rect.left + 0.5, rect.top + 0.5, rect.Width() - 1, rect.Height() - 1));
    }
}

void PaintDeviceContext::DrawFill(const Rect& rect, const Brush& brush)
{
    if (brush.Style == BrushStyle::Hollow || rect.Width() <= 0 || rect.Height() <= 0)
        return;
    Painter->fillRect(ToQRect(rect), ToQColor(brush.Colour));
}

void PaintDeviceContext::DrawText(Point at, std::string_view text)
{
    if (text.empty())
        return;
    const RealisedFont& font = Realised();
    const Size extent = font.TextExtent(text);
    int left = at.x;
    const unsigned align = TextAlign();
    if ((align & TA_CENTER) == TA_CENTER)
        left = at.x - extent.cx / 2;
    else if ((align & TA_CENTER) == TA_RIGHT)
        left = at.x - extent.cx;
    int top = at.y;
    if ((align & TA_BASELINE) == TA_BASELINE)
        top = at.y - font.Metrics.tmAscent;
    else if ((align & TA_BASELINE) == TA_BOTTOM)
        top = at.y - font.Metrics.tmHeight;
    if (BackgroundMode() == OPAQUE)
        Painter->fillRect(QRect(left, top, extent.cx, extent.cy), ToQColor(BackgroundColour()));
    Painter->setFont(font.Face);
    Painter->setPen(ToQColor(TextColour()));
    const QPointF topLeft(left, top + font.Metrics.tmAscent - font.Measure.ascent());
    const QPaintEngine* engine = Painter->paintEngine();
    if (engine != nullptr && engine->type() == QPaintEngine::Raster) {
        // Laid-out text is kept with its font: a chart draws the same few labels
        // on every paint, and laying out is most of the cost of drawing a text.
        Painter->drawStaticText(topLeft, font.LaidOut(text));
        return;
    }
    if (engine != nullptr && engine->type() == QPaintEngine::SVG && DrawScaledForSvg(*Painter, font.Face, topLeft, text))
        return;
    // Any other engine, a printer's, takes each text once: it is handed over as
    // one shaped run on its baseline, where a laid-out text would put it (the
    // face's exact ascent below its top), without the line layout a static text
    // makes first, which would only find the one line the text already is.
    const QFontMetricsF exact(font.Face);
    const QPointF baseline(topLeft.x(), topLeft.y() + exact.ascent());
    Painter->drawText(baseline, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void PaintDeviceContext::DrawBitmap(const Rect& target, const Bitmap& bitmap, Point source)
{
    if (bitmap.IsNull())
        return;
    const QImage part = bitmap.Part(source.x, source.y, target.Width(), target.Height(),
        ToQColor(TextColour()).rgb(), ToQColor(BackgroundColour()).rgb());
    Painter->drawImage(QPoint(target.left, target.top), part);
}
