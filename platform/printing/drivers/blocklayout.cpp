/*
 * Converts a setup block's paper and borders from hundredths of a millimetre into the pixel layout
 * that pages are drawn with.
 */
#include "platform/printing/drivers/blocklayout.h"

std::int32_t HundredthsToPixels(std::int32_t hundredths, int resolution)
{
    // An inch is 2540 hundredths of a millimetre, so a 21000 wide paper at 600 gives 12600000 /
    // 2540 = 4960 pixels. The product is formed in 64 bits so that it cannot overflow before the
    // division.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(hundredths) * resolution / 2540);
}

DriverPageLayout LayoutOfBlock(const DriverSetupBlock& block)
{
    const int r = block.Resolution;
    std::int32_t width = block.PaperWidth;
    std::int32_t height = block.PaperHeight;
    auto [left, right, top, bottom] = block.Borders;
    if (block.Orientation == LandscapeOrientation) {
        std::swap(width, height);
        const auto upright = block.Borders;
        // Borders run left, right, top, bottom, so index 2 is the upright top.
        left = upright[2];
        right = upright[3];
        top = upright[1];
        bottom = upright[0];
    }
    DriverPageLayout layout;
    layout.PixelsPerInchX = r;
    layout.PixelsPerInchY = r;
    layout.PhysicalWidth = HundredthsToPixels(width, r);
    layout.PhysicalHeight = HundredthsToPixels(height, r);
    layout.PrintingOffsetX = HundredthsToPixels(left, r);
    layout.PrintingOffsetY = HundredthsToPixels(top, r);
    layout.PrintableWidth = layout.PhysicalWidth - layout.PrintingOffsetX - HundredthsToPixels(right, r);
    layout.PrintableHeight = layout.PhysicalHeight - layout.PrintingOffsetY - HundredthsToPixels(bottom, r);
    return layout;
}
