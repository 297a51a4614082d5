#include "platform/gdi/paintercontext.h"

#include "platform/gdi/bitmap.h"
#include "platform/gdi/realisedfont.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPaintDevice>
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

namespace {

QColor ColourOf(COLORREF colour)
{
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// Dash patterns in pixels of a 96 dpi screen: dash and gap, dot and gap, and so on.
QList<qreal> PatternOf(PenStyle style)
{
    switch (style) {
    case PenStyle::Dash: return {18, 6};
    case PenStyle::Dot: return {3, 3};
    case PenStyle::DashDot: return {9, 6, 3, 6};
    case PenStyle::DashDotDot: return {9, 3, 3, 3, 3, 3};
    default: return {};
    }
}

} // namespace

PainterContext::PainterContext(QPainter& painter)
    : Painter(&painter)
{
    Painter->save();
    Prepare();
}

PainterContext::PainterContext(QPaintDevice& device)
    : OwnPainter(std::make_unique<QPainter>(&device))
    , Painter(OwnPainter.get())
{
    Painter->save();
    Prepare();
}

PainterContext::~PainterContext()
{
    Painter->restore();
}

void PainterContext::Prepare()
{
    Painter->setRenderHint(QPainter::Antialiasing, false);
    Painter->setRenderHint(QPainter::TextAntialiasing, true);
    Painter->setBrush(Qt::NoBrush);
}

int PainterContext::GetDeviceCaps(int index)
{
    const QPaintDevice* device = Painter->device();
    if (device == nullptr)
        return 0;
    // An image or pixmap counts its pixels physically; the drawing is in logical
    // pixels, so its size is given in those, as a widget's is.
    QSize size(device->width(), device->height());
    if (device->devType() == QInternal::Image)
        size = static_cast<const QImage*>(device)->deviceIndependentSize().toSize();
    else if (device->devType() == QInternal::Pixmap)
        size = static_cast<const QPixmap*>(device)->deviceIndependentSize().toSize();
    switch (index) {
    case HORZRES: return size.width();
    case VERTRES: return size.height();
    case BITSPIXEL: return device->depth();
    case LOGPIXELSX: return device->logicalDpiX();
    case LOGPIXELSY: return device->logicalDpiY();
    default: return 0;
    }
}

const RealisedFont& PainterContext::Realised()
{
    if (!SelectedRealisation)
        SelectedRealisation = RealiseFont(CurrentFont(), GetDeviceCaps(LOGPIXELSX), GetDeviceCaps(LOGPIXELSY));
    return *SelectedRealisation;
}

void PainterContext::FontChanged()
{
    SelectedRealisation.reset();
}

TextMetrics PainterContext::GetTextMetrics()
{
    return Realised().Metrics;
}

Size PainterContext::GetTextExtent(std::string_view text)
{
    return Realised().TextExtent(text);
}

bool PainterContext::UsePen()
{
    const Pen& pen = CurrentPen();
    if (pen.Style == PenStyle::Null) {
        Painter->setPen(Qt::NoPen);
        return false;
    }
    const int width = std::max(1, pen.Width);
    QPen qpen(ColourOf(pen.Colour));
    qpen.setWidth(width);
    qpen.setJoinStyle(width > 1 ? Qt::RoundJoin : Qt::MiterJoin);
    // A flat cap is what leaves out the end point of a one-pixel line; a wide
    // solid line ends round, as wide pens always have.
    qpen.setCapStyle(width > 1 && pen.Style == PenStyle::Solid ? Qt::RoundCap : Qt::FlatCap);
    QList<qreal> pattern = PatternOf(pen.Style);
    if (!pattern.isEmpty()) {
        // Qt measures a pattern in pen widths; ours is in pixels at 96 dpi.
        const qreal scale = std::max(1.0, GetDeviceCaps(LOGPIXELSX) / 96.0) / width;
        for (qreal& length : pattern)
            length = std::max<qreal>(length * scale, 1.0 / width);
        qpen.setDashPattern(pattern);
    }
    Painter->setPen(qpen);
    return true;
}

void PainterContext::DrawLine(Point from, Point to)
{
    if (from == to)
        return;
    const Pen& pen = CurrentPen();
    if (pen.Width <= 1 && pen.Style == PenStyle::Solid && (from.x == to.x || from.y == to.y)) {
        FillAxisLine(from, to);
        return;
    }
    if (!UsePen())
        return;
    Painter->drawLine(QPoint(from.x, from.y), QPoint(to.x, to.y));
}

// A solid one-pixel horizontal or vertical line, the frame of the chart grid, is
// filled instead of stroked: the raster engine fills a rectangle several times
// faster than it strokes a line. The end point is left out, as a stroked line
// leaves it out.
void PainterContext::FillAxisLine(Point from, Point to)
{
    const bool vertical = from.x == to.x;
    const int start = vertical ? from.y : from.x;
    const int end = vertical ? to.y : to.x;
    const int first = end > start ? start : end + 1;
    const int length = end > start ? end - start : start - end;
    const QRect rect = vertical ? QRect(from.x, first, 1, length) : QRect(first, from.y, length, 1);
    Painter->fillRect(rect, ColourOf(CurrentPen().Colour));
}

void PainterContext::DrawPolyline(std::span<const Point> points)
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

void PainterContext::DrawRectangle(const Rect& rect)
{
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return;
    const Brush& brush = CurrentBrush();
    if (brush.Style != BrushStyle::Hollow)
        Painter->fillRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()), ColourOf(brush.Colour));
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

void PainterContext::DrawFill(const Rect& rect, const Brush& brush)
{
    if (brush.Style == BrushStyle::Hollow || rect.Width() <= 0 || rect.Height() <= 0)
        return;
    Painter->fillRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()), ColourOf(brush.Colour));
}

void PainterContext::DrawText(Point at, std::string_view text)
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
        Painter->fillRect(QRect(left, top, extent.cx, extent.cy), ColourOf(BackgroundColour()));
    Painter->setFont(font.Face);
    Painter->setPen(ColourOf(TextColour()));
    // Laid-out text is kept with its font: a chart draws the same few labels on
    // every paint, and laying out is most of the cost of drawing a text.
    const QStaticText& laidOut = font.LaidOut(text);
    Painter->drawStaticText(QPointF(left, top + font.Metrics.tmAscent - font.Measure.ascent()), laidOut);
}

void PainterContext::DrawBitmap(const Rect& target, const Bitmap& bitmap, Point source)
{
    if (bitmap.IsNull())
        return;
    const QImage part = bitmap.Part(source.x, source.y, target.Width(), target.Height(),
        ColourOf(TextColour()).rgb(), ColourOf(BackgroundColour()).rgb());
    Painter->drawImage(QPoint(target.left, target.top), part);
}
