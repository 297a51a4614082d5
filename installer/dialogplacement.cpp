/*
 * Computes a dialog's corner from sizes alone, keeping no state.
 */
#include "installer/dialogplacement.h"

Point PlaceDialogAt(int screenWidth, int screenHeight, int width, int height)
{
    // For a 200 pixel high dialog on a 480 pixel screen, (480 - 200 + 92) / 2 = 186, which leaves
    // 94 pixels free above it, below the titles, and 94 beneath it.
    return {(screenWidth - width) / 2, (screenHeight - height + TitleBottom) / 2};
}
