#pragma once

// Where every installer dialog goes: centred across the screen, and centred
// vertically in the part of the screen below the title bitmaps, whose bottom edge
// is 92 pixels down (TITLE2 at 72, 20 pixels high). PlaceDialogAt is the
// arithmetic; PlaceDialog moves a dialog there, keeping its size.

#include "platform/geometry.h"

class QWidget;

inline constexpr int TitleBottom = 92;

// The top left corner for a dialog of width by height pixels on a screen of
// screenWidth by screenHeight pixels (integer divisions).
Point PlaceDialogAt(int screenWidth, int screenHeight, int width, int height);

// Moves dialog to its place on its screen.
void PlaceDialog(QWidget& dialog);
