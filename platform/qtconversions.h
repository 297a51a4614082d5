#pragma once

// The one place where the program's own pixel and colour values become the
// toolkit's and back. A Rect is the QRect of the same pixels: its right and
// bottom stand outside it, so the QRect is as wide and high, not one less. A
// COLORREF is the QColor of the same red, green and blue, fully opaque.

#include "platform/colorref.h"
#include "platform/geometry.h"

#include <QColor>
#include <QRect>

#include <cstdint>

inline QRect ToQRect(const Rect& rect)
{
    return QRect(rect.left, rect.top, rect.Width(), rect.Height());
}

inline Rect FromQRect(const QRect& rect)
{
    return Rect{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

inline QColor ToQColor(COLORREF colour)
{
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

inline COLORREF FromQColor(const QColor& colour)
{
    return RGB(static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
               static_cast<std::uint8_t>(colour.blue()));
}
