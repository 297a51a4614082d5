#pragma once

// The measurements of the printer's page in pixels, as the last opening of the
// printer found them: its resolution, the whole sheet, where the printable area
// starts on it and how large that area is, and the least margin the printer
// leaves on each side. The printer state holds them; the print dialog checks
// margins against a copy.

#include "app/margins.h"

#include <array>
#include <cstdint>

struct PageMeasures {
    std::int16_t PixelsPerInchX = 0;
    std::int16_t PixelsPerInchY = 0;
    std::int16_t PhysicalWidth = 0;
    std::int16_t PhysicalHeight = 0;
    std::int16_t PrintingOffsetX = 0;
    std::int16_t PrintingOffsetY = 0;
    std::array<std::int16_t, MarginSideCount> MinimumMargins{}; // indexed by MarginSide
    std::int16_t PrintableWidth = 0;
    std::int16_t PrintableHeight = 0;
};
