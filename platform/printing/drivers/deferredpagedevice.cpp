/*
 * Replays what is painted on the device on a second painter, Target, which is open on the PDF
 * writer. Painter state is copied across as it changes, and each drawing call first lets the
 * device begin a page that EndPage held back. EndPage itself only marks the next page as due, so
 * painting that stops after it leaves no extra page behind.
 */
#include "platform/printing/drivers/deferredpagedevice.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

namespace {

// Hands each drawing to a painter on the writer, after the state it is drawn
// with; it claims every feature so that its painter hands over untransformed
// shapes with the transformation as state, which the writer's painter applies.
class ForwardingEngine final : public QPaintEngine {
public:
    ForwardingEngine(DeferredPageDevice& device, QPdfWriter& writer)
        : QPaintEngine(QPaintEngine::AllFeatures), Device(device), Writer(writer)
    {
    }

    // Target is active exactly as long as the painter on the device; if the writer cannot be
    // painted on, the false given here makes that painter's begin fail too.
    bool begin(QPaintDevice* /*device*/) override { return Target.begin(&Writer); }
    bool end() override { return Target.end(); }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& state) override
    {
        // Only the parts marked as changed are copied. State alone puts nothing on paper, so it
        // does not begin a held page.
        const DirtyFlags flags = state.state();
        // The transformation goes before the clips below, because a painter reads a clip in the
        // transformation current when it is set.
        if (flags & DirtyTransform)
            Target.setTransform(state.transform());
        if (flags & DirtyPen)
            Target.setPen(state.pen());
        if (flags & DirtyBrush)
            Target.setBrush(state.brush());
        if (flags & DirtyBrushOrigin)
            Target.setBrushOrigin(state.brushOrigin());
        if (flags & DirtyFont)
            Target.setFont(state.font());
        if (flags & DirtyBackground)
            Target.setBackground(state.backgroundBrush());
        if (flags & DirtyBackgroundMode)
            Target.setBackgroundMode(state.backgroundMode());
        if (flags & DirtyHints)
        {
            // setRenderHints changes only the hints it is given, so the old ones are switched off
            // first; otherwise a hint dropped by the state would stay on in Target.
            Target.setRenderHints(Target.renderHints(), false);
            Target.setRenderHints(state.renderHints(), true);
        }
        if (flags & DirtyCompositionMode)
            Target.setCompositionMode(state.compositionMode());
        if (flags & DirtyOpacity)
            Target.setOpacity(state.opacity());
        if (flags & DirtyClipRegion)
            Target.setClipRegion(state.clipRegion(), state.clipOperation());
        if (flags & DirtyClipPath)
            Target.setClipPath(state.clipPath(), state.clipOperation());
        // Comes after the clips because setting one also switches clipping on; the other way
        // round, a clip that is meant to be off would take effect.
        if (flags & DirtyClipEnabled)
            Target.setClipping(state.isClipEnabled());
    }

    void drawPath(const QPainterPath& path) override
    {
        // Must come before the drawing, here and in the functions below, or the shape would land
        // on the page already ended.
        Device.BeginHeldPage();
        Target.drawPath(path);
    }
    void drawLines(const QLineF* lines, int count) override
    {
        Device.BeginHeldPage();
        Target.drawLines(lines, count);
    }
    // Shapes with integer coordinates arrive here as well: the base class converts them and calls
    // the floating-point overload.
    void drawRects(const QRectF* rects, int count) override
    {
        Device.BeginHeldPage();
        Target.drawRects(rects, count);
    }
    void drawPoints(const QPointF* points, int count) override
    {
        Device.BeginHeldPage();
        Target.drawPoints(points, count);
    }
    void drawEllipse(const QRectF& rect) override
    {
        Device.BeginHeldPage();
        Target.drawEllipse(rect);
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        Device.BeginHeldPage();
        // The first two modes differ in how overlapping parts are filled; a polyline is neither
        // closed nor filled.
        switch (mode) {
        case OddEvenMode: Target.drawPolygon(points, count, Qt::OddEvenFill); break;
        case WindingMode: Target.drawPolygon(points, count, Qt::WindingFill); break;
        case ConvexMode: Target.drawConvexPolygon(points, count); break;
        case PolylineMode: Target.drawPolyline(points, count); break;
        }
    }
    void drawPixmap(const QRectF& rect, const QPixmap& pixmap, const QRectF& source) override
    {
        Device.BeginHeldPage();
        Target.drawPixmap(rect, pixmap, source);
    }
    void drawTiledPixmap(const QRectF& rect, const QPixmap& pixmap, const QPointF& offset) override
    {
        Device.BeginHeldPage();
        Target.drawTiledPixmap(rect, pixmap, offset);
    }
    void drawImage(const QRectF& rect, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags flags) override
    {
        Device.BeginHeldPage();
        Target.drawImage(rect, image, source, flags);
    }
    // Passed on as text, since the base class would turn the glyphs into paths.
    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        Device.BeginHeldPage();
        Target.drawTextItem(at, item);
    }

private:
    DeferredPageDevice& Device;
    QPdfWriter& Writer;
    QPainter Target;
};

} // namespace

// The engine only keeps the reference to this device, which is still being constructed here. The
// writer must outlive both.
DeferredPageDevice::DeferredPageDevice(QPdfWriter& writer)
    : Writer(writer), Engine(std::make_unique<ForwardingEngine>(*this, writer))
{
}

// Defined here, where QPaintEngine is a complete type, as the unique_ptr needs to delete it.
DeferredPageDevice::~DeferredPageDevice() = default;

QPaintEngine* DeferredPageDevice::paintEngine() const
{
    return Engine.get();
}

void DeferredPageDevice::EndPage()
{
    // A page ended with nothing on it is a blank page of its own.
    BeginHeldPage();
    // Drawing, EndPage, EndPage, drawing gives three pages: the second EndPage begins the held
    // page and leaves it blank, and the last drawing begins the third.
    PageHeld = true;
}

void DeferredPageDevice::BeginHeldPage()
{
    // Nothing is held before the first EndPage, because the writer opens its first page itself
    // when painting begins.
    if (!PageHeld)
        return;
    PageHeld = false;
    // The refusal is remembered for PagesBegun and not reset by a later success; the drawing that
    // led here still goes ahead.
    if (!Writer.newPage())
        PageRefused = true;
}

// Answers with the writer's own measures, so that coordinates worked out for this device fit the
// writer without scaling.
int DeferredPageDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth: return Writer.width();
    case PdmHeight: return Writer.height();
    case PdmWidthMM: return Writer.widthMM();
    case PdmHeightMM: return Writer.heightMM();
    case PdmNumColors: return Writer.colorCount();
    case PdmDepth: return Writer.depth();
    case PdmDpiX: return Writer.logicalDpiX();
    case PdmDpiY: return Writer.logicalDpiY();
    case PdmPhysicalDpiX: return Writer.physicalDpiX();
    case PdmPhysicalDpiY: return Writer.physicalDpiY();
    case PdmDevicePixelRatio: return static_cast<int>(Writer.devicePixelRatio());
    // Metrics are integers, so the ratio is also given multiplied by a fixed scale: 1.5 is cut to
    // 1 in the case above but survives here as 98304.
    case PdmDevicePixelRatioScaled: return static_cast<int>(Writer.devicePixelRatio() * devicePixelRatioFScale());
    }
    return QPaintDevice::metric(metric);
}
