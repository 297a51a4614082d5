#pragma once

// Where a new interpretation window stands on the screen. Plain integer
// arithmetic on the screen size, so that the window itself holds none; the place
// is not remembered between windows.

#include "platform/geometry.h"

// The frame of a new interpretation window on a screen of the given size: a
// third of the screen wide and half of it high, its left edge four ninths across
// and its top a third down.
Rect InterpretationPlaceOn(int screenWidth, int screenHeight);
