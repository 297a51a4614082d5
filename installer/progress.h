#pragma once

// The arithmetic of the status dialog's progress bar: where the bar lies, and how
// much of it is filled and which percentage is shown for file j of n. All values
// are pixels and integer divisions; drawing is the dialog's.

#include "platform/geometry.h"

#include <cstdint>

// The bar for a font with character height h and average character width w, in a
// client area from clientLeft to clientRight.
Rect StatusBarOf(int h, int w, int clientLeft, int clientRight);

struct Progress {
    int Fill = 1;    // width of the part done, at least one pixel
    int Percent = 0; // j * 100 / n rounded down
};

// The progress of file j of n on a bar barWidth pixels wide.
Progress ProgressOf(int j, int n, int barWidth);

// The top of the percentage, textHeight pixels high, in the bar: two pixels
// below the bar's top, or higher where the text would otherwise pass the bar's
// bottom (a font larger than the one the bar was measured in), but never on the
// bar's frame.
int PercentTextTop(const Rect& bar, int textHeight);

// The colour of the part still to do: the button face colour (an RGB value in its
// low 24 bits) with each of its red, green and blue bytes inverted.
std::uint32_t InverseColourOf(std::uint32_t colour);
