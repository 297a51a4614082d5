#pragma once

// The dash patterns of the dashed pens, as the screen and the printer draw them
// and as the benchmarks' floors draw them too.

#include "platform/gdi/gdi.h"

#include <QList>

// The pattern of style for a pen width pixels wide on a device of dpiX, in pen
// widths as Qt measures it: ours is in pixels at 96 dpi, and the dashes of a
// printer grow with its resolution. Empty for a pen that is not dashed.
QList<qreal> ScaledDashPattern(PenStyle style, int width, int dpiX);
