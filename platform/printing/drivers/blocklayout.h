#pragma once

// The page layout of a setup block in pixels of its resolution: the paper turned
// by the orientation, the printable area inside the unprintable borders. A
// landscape page is the upright paper turned a quarter anticlockwise, so its left
// border is the paper's top one.

#include "platform/printing/drivers/driversetupblock.h"
#include "platform/printing/printerdriver.h"

DriverPageLayout LayoutOfBlock(const DriverSetupBlock& block);

// Hundredths of a millimetre as pixels at resolution, truncated.
std::int32_t HundredthsToPixels(std::int32_t hundredths, int resolution);
