#pragma once

// A brush as the drawing calls take it: a value, so creating and releasing one
// cannot leak anything.

#include "platform/colorref.h"

enum class BrushStyle {
    Solid,
    Hollow,
};

struct Brush {
    BrushStyle Style = BrushStyle::Solid;
    COLORREF Colour = 0;

    friend bool operator==(const Brush&, const Brush&) = default;
};

inline Brush CreateSolidBrush(COLORREF colour)
{
    return {BrushStyle::Solid, colour};
}
