#pragma once

// The SVG writer of the copied chart, a module of its own (CHARTSVG.DLL, beside
// the program). Qt's SVG module is only needed when a chart is copied, so the
// program does not link it: it would otherwise be loaded at every start. The
// module is loaded on the first copy and stays loaded.
//
// The module hands out a paint device that writes an SVG document to an output
// device; the program paints on it with its own painter, so what is drawn is the
// screen's drawing, as lines and texts.

#include <QString>

class QIODevice;
class QPaintDevice;

// What the document says of itself: its size in user units (one to a logical
// pixel), the screen's resolution its fonts were measured at, and its title and
// description.
struct SvgDrawingRequest {
    QIODevice* Output = nullptr;
    int Width = 0;
    int Height = 0;
    int Dpi = 96;
    QString Title;
    QString Description;
};

// The module's exports: OpenSvgDrawing gives a paint device to draw on (never
// null); the document is complete once a painter on it has ended, and
// CloseSvgDrawing then releases the device.
using OpenSvgDrawingFunction = QPaintDevice* (*)(const SvgDrawingRequest& request);
using CloseSvgDrawingFunction = void (*)(QPaintDevice* drawing);

// The module's file, found as the printer drivers are.
inline constexpr const char* SvgDrawingModuleFile = "CHARTSVG.DLL";
