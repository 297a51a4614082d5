/*
 * Places a new interpretation window with truncating divisions: 640 × 480 gives {284, 160, 497,
 * 400}.
 */
#include "interpretation/interpretationplace.h"

Rect InterpretationPlaceOn(int screenWidth, int screenHeight)
{
    const int width = screenWidth / 3;
    const int left = width + width / 3;
    const int top = screenHeight / 3;
    return {left, top, left + width, top + screenHeight / 2};
}
