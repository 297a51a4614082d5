#pragma once

// A place and size in dialog units, as a dialog template gives them: x and y of
// the top left corner, cx and cy the width and height. A horizontal dialog unit is
// a quarter of the dialog font's average character width, a vertical one an
// eighth of its height (see dialogbaseunits.h).

struct DialogRect {
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    friend bool operator==(const DialogRect&, const DialogRect&) = default;
};
