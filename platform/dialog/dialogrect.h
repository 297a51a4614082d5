#pragma once

// A place and size in dialog units, as a dialog template gives them: the top
// left corner and the width and height, written in that order as the resource
// lists them ({x, y, cx, cy}). A horizontal dialog unit is a quarter of the
// dialog font's average character width, a vertical one an eighth of its height
// (see dialogbaseunits.h, which turns it into a pixel Rect).

#include "platform/geometry.h"

struct DialogRect {
    Point Origin;
    Size Extent;
    friend bool operator==(const DialogRect&, const DialogRect&) = default;
};
