#include "interpretation/interpretationplace.h"

InterpretationPlace InterpretationPlaceOn(int screenWidth, int screenHeight)
{
    const int width = screenWidth / 3;
    return {width + width / 3, screenHeight / 3, width, screenHeight / 2};
}
