/*
 * Checks how a driver's setup block becomes a page layout in pixels, one table row for each
 * combination of paper, borders, orientation and resolution.
 */
#include "platform/printing/drivers/blocklayout.h"

#include <gtest/gtest.h>

#include <ostream>

#include <tuple>

namespace {

// Puts the layout into a tuple so that one comparison covers all the fields; the expected values
// in the table follow this order.
auto Fields(const DriverPageLayout& l)
{
    return std::tuple(l.PhysicalWidth, l.PhysicalHeight, l.PrintingOffsetX, l.PrintingOffsetY, l.PrintableWidth, l.PrintableHeight,
                      l.PixelsPerInchX, l.PixelsPerInchY);
}

struct LayoutCase {
    const char* Name;
    std::int32_t Width;
    std::int32_t Height;
    // In the order left, right, top, bottom of the upright paper, in the same unit as its size.
    std::array<std::int32_t, 4> Borders;
    std::uint16_t Orientation;
    std::uint16_t Resolution;
    std::tuple<int, int, int, int, int, int, int, int> Expected;
};

// Found by GoogleTest through the argument's type, so a failure names the case instead of dumping
// its bytes.
void PrintTo(const LayoutCase& c, std::ostream* out)
{
    *out << c.Name;
}

class BlockLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(BlockLayout, PixelsOfThePaperAndItsPrintableArea)
{
    const LayoutCase& c = GetParam();
    DriverSetupBlock block;
    block.PaperWidth = c.Width;
    block.PaperHeight = c.Height;
    block.Borders = c.Borders;
    block.Orientation = c.Orientation;
    block.Resolution = c.Resolution;
    EXPECT_EQ(Fields(LayoutOfBlock(block)), c.Expected);
}

// Sizes are in hundredths of a millimetre, 2540 to the inch: 21590 * 300 / 2540 gives 2550 pixels,
// and A4's 21000 * 600 / 2540 gives 4960.6, cut to 4960. The printable size is the page less both
// borders, as in 3300 - 75 - 150 = 3075. The names become part of the test names, so they must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Papers, BlockLayout,
    ::testing::Values(
        LayoutCase{"LetterAt300", 21590, 27940, {}, PortraitOrientation, 300, {2550, 3300, 0, 0, 2550, 3300, 300, 300}},
        LayoutCase{"LetterLandscape", 21590, 27940, {}, LandscapeOrientation, 300,
                   {3300, 2550, 0, 0, 3300, 2550, 300, 300}},
        // A quarter-inch border is 75 pixels at 300 per inch.
        LayoutCase{"LetterWithBorders", 21590, 27940, {635, 635, 635, 1270}, PortraitOrientation, 300,
                   {2550, 3300, 75, 75, 2400, 3075, 300, 300}},
        // Turned a quarter anticlockwise: the paper's top border is on the left,
        // its right border on top.
        LayoutCase{"BordersTurnWithThePage", 21590, 27940, {0, 254, 635, 1270}, LandscapeOrientation, 300,
                   {3300, 2550, 75, 30, 3075, 2520, 300, 300}},
        // A4 does not divide evenly into pixels; the sizes truncate.
        LayoutCase{"A4At600", 21000, 29700, {}, PortraitOrientation, 600, {4960, 7015, 0, 0, 4960, 7015, 600, 600}},
        LayoutCase{"LargestPaperFitsSixteenBits", LargestPaper, LargestPaper, {}, PortraitOrientation, 600,
                   {32400, 32400, 0, 0, 32400, 32400, 600, 600}}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
