// Feeds arbitrary bytes to the setup block reader of the printer drivers, as a
// block left by another driver or a damaged one would come: the input itself,
// and a good block with the input written over part of it (its first two bytes
// say where), so that damage inside an otherwise sound block is tried as often
// as foreign bytes. A block that reads must lay out a page whose measurements
// fit the program's 16-bit numbers, and must read the same once written anew.

#include "platform/printing/drivers/blocklayout.h"
#include "platform/printing/drivers/driversetupblock.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <span>
#include <vector>

namespace {

constexpr std::uint32_t Signature = 0x5A5A5A5A;

bool FitsShort(std::int32_t value)
{
    return value >= 0 && value <= std::numeric_limits<std::int16_t>::max();
}

std::vector<std::uint8_t> GoodBlock()
{
    DriverSetupBlock block;
    block.DeviceName = "Office";
    block.Media = "na_letter_8.5x11in";
    block.PaperWidth = 21590;
    block.PaperHeight = 27940;
    block.Borders = {635, 635, 423, 423};
    block.Options = "sides=one-sided";
    return SerialiseSetupBlock(block, Signature);
}

void Check(std::span<const std::uint8_t> bytes)
{
    const auto block = ParseSetupBlock(bytes, Signature);
    if (!block)
        return;
    const DriverPageLayout layout = LayoutOfBlock(*block);
    for (const std::int32_t value : {layout.PhysicalWidth, layout.PhysicalHeight, layout.PrintingOffsetX, layout.PrintingOffsetY,
                                     layout.PrintableWidth, layout.PrintableHeight, layout.PixelsPerInchX,
                                     layout.PixelsPerInchY})
        if (!FitsShort(value))
            std::abort();
    if (layout.PrintingOffsetX + layout.PrintableWidth > layout.PhysicalWidth ||
        layout.PrintingOffsetY + layout.PrintableHeight > layout.PhysicalHeight)
        std::abort();
    // Everything after a text's zero is padding, which a block written anew
    // clears; the block it gives must read as the same settings.
    if (ParseSetupBlock(SerialiseSetupBlock(*block, Signature), Signature) != block)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Check(std::span(data, size));
    if (size >= 2) {
        static const std::vector<std::uint8_t> good = GoodBlock();
        std::vector<std::uint8_t> damaged = good;
        const std::size_t at = (data[0] | data[1] << 8) % good.size();
        for (std::size_t i = 2; i < size && at + i - 2 < damaged.size(); ++i)
            damaged[at + i - 2] = data[i];
        Check(damaged);
    }
    return 0;
}
