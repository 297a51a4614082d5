#include "platform/gdi/dashpattern.h"

#include <algorithm>

namespace {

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

QList<qreal> ScaledDashPattern(PenStyle style, int width, int dpiX)
{
    QList<qreal> pattern = PatternOf(style);
    const qreal scale = std::max(1.0, dpiX / 96.0) / width;
    for (qreal& length : pattern)
        length = std::max<qreal>(length * scale, 1.0 / width);
    return pattern;
}
