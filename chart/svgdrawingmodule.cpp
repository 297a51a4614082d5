// CHARTSVG.DLL: the SVG writer of the copied chart (svgdrawing.h).

#include "chart/svgdrawing.h"

#include <QRect>
#include <QSize>
#include <QSvgGenerator>

// C linkage keeps the exported names unmangled, so they can be looked up by plain name in the
// loaded module.
#define SVG_DRAWING_EXPORT extern "C" __attribute__((visibility("default")))

SVG_DRAWING_EXPORT QPaintDevice* OpenSvgDrawing(const SvgDrawingRequest& request)
{
    auto* generator = new QSvgGenerator; // CloseSvgDrawing releases it
    const QSize size(request.Width, request.Height);
    // The generator borrows Output without owning it, so the caller keeps it alive until painting
    // has ended.
    generator->setOutputDevice(request.Output);
    generator->setSize(size);
    generator->setViewBox(QRect(QPoint(0, 0), size));
    generator->setResolution(request.Dpi);
    generator->setTitle(request.Title);
    generator->setDescription(request.Description);
    return generator;
}

SVG_DRAWING_EXPORT void CloseSvgDrawing(QPaintDevice* drawing)
{
    // The cast is unchecked: drawing must come from OpenSvgDrawing.
    delete static_cast<QSvgGenerator*>(drawing);
}
