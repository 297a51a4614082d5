#pragma once

// The base units of a dialog: the average character width and the character
// height of its font, in pixels. Every place and size of a template is turned
// into pixels through them, so a dialog keeps its proportions at any font size
// and resolution.
//
// The average width is that of the 52 letters A..Z and a..z, rounded, because a
// font's own average can be skewed by a few very wide or narrow glyphs; the
// height is the font's cell height (ascent plus descent). The arithmetic is plain
// integer arithmetic and knows nothing of widgets.

#include "platform/dialog/dialogrect.h"
#include "platform/gdi/gdi.h"

class QFont;

struct DialogBaseUnits {
    int CharWidth = 0;
    int CharHeight = 0;
    friend bool operator==(const DialogBaseUnits&, const DialogBaseUnits&) = default;
};

// The base units of font on the screen.
DialogBaseUnits DialogBaseUnitsOf(const QFont& font);

// value × numerator / denominator, rounded half away from zero; 0 when the
// denominator is 0.
int MulDiv(int value, int numerator, int denominator);

// The pixel rectangle of a place and size in dialog units: x and the width are
// each value × CharWidth / 4, y and the height each value × CharHeight / 8, each
// rounded on its own. So a control 40 units wide is equally wide wherever it
// stands.
Rect MapDialogRect(const DialogRect& units, const DialogBaseUnits& base);
