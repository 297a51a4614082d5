/*
 * Tests the fixed-size byte form of a driver's setup block. A sample block is serialised and
 * parsed back, once unchanged and once with texts too long for their fields. Then single spots in
 * the bytes are damaged, and ParseSetupBlock must refuse each result.
 */
#include "platform/printing/drivers/driversetupblock.h"

#include <gtest/gtest.h>

#include <ostream>

#include <functional>

namespace {

// Serialising and parsing must be given the same value, or the block counts as another driver's.
constexpr std::uint32_t Signature = 0x54534554;

DriverSetupBlock A4Landscape()
{
    DriverSetupBlock block;
    block.DeviceName = "Office";
    block.Media = "iso_a4_210x297mm";
    block.PaperWidth = 21000;
    block.PaperHeight = 29700;
    block.Borders = {420, 420, 420, 840};
    block.Orientation = LandscapeOrientation;
    block.Resolution = 600;
    block.Options = "sides=two-sided-long-edge print-color-mode=monochrome";
    return block;
}

TEST(DriverSetupBlock, RoundTripsEveryField)
{
    const auto bytes = SerialiseSetupBlock(A4Landscape(), Signature);
    ASSERT_EQ(bytes.size(), SetupBlockSize);
    // The device name stands at the very start and ends with a zero, so it can be read as a C
    // string.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data())), "Office");
    EXPECT_EQ(ParseSetupBlock(bytes, Signature), A4Landscape());
}

TEST(DriverSetupBlock, LongTextsAreCutToTheirFields)
{
    DriverSetupBlock block = A4Landscape();
    block.DeviceName = std::string(40, 'n');
    block.Options = std::string(300, 'o');
    const auto parsed = ParseSetupBlock(SerialiseSetupBlock(block, Signature), Signature);
    ASSERT_TRUE(parsed.has_value());
    // The name's field has 32 bytes and the last is kept for the closing zero, which leaves 31
    // characters; the options keep 255 in the same way.
    EXPECT_EQ(parsed->DeviceName, std::string(31, 'n'));
    EXPECT_EQ(parsed->Options, std::string(255, 'o'));
    EXPECT_EQ(BlockDeviceName(std::string(40, 'n')), std::string(31, 'n'));
}

struct DamageCase {
    const char* Name;
    // Changes the serialised bytes in place, and may also change their number.
    std::function<void(std::vector<std::uint8_t>&)> Damage;
};

void PrintTo(const DamageCase& c, std::ostream* out)
{
    *out << c.Name;
}

class DamagedBlock : public ::testing::TestWithParam<DamageCase> {};

// A block that is not the driver's own, or is broken, never parses, so the
// driver falls back to its defaults instead of trusting it.
TEST_P(DamagedBlock, DoesNotParse)
{
    auto bytes = SerialiseSetupBlock(A4Landscape(), Signature);
    GetParam().Damage(bytes);
    EXPECT_EQ(ParseSetupBlock(bytes, Signature), std::nullopt);
}

// The offsets follow the block's byte layout, so a moved field means new offsets here. Numbers are
// stored low byte first: setting byte 51 to 0x80 makes the height at 48 negative, and byte 47 adds
// 16777216 to the width. Bytes 52 and 53 make the first border 0x5210 = 21008, wider than the
// paper's 21000.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedBlock,
    ::testing::Values(
        DamageCase{"OtherDriver", [](auto& b) { b[32] ^= 1; }},
        DamageCase{"Shorter", [](auto& b) { b.resize(b.size() - 1); }},
        DamageCase{"Longer", [](auto& b) { b.push_back(0); }},
        DamageCase{"SizeField", [](auto& b) { b[36] = 1; }},
        DamageCase{"NameWithoutZero", [](auto& b) { std::fill(b.begin(), b.begin() + 32, 'x'); }},
        DamageCase{"MediaWithoutZero", [](auto& b) { std::fill(b.begin() + 68, b.begin() + 132, 'x'); }},
        DamageCase{"OptionsWithoutZero", [](auto& b) { std::fill(b.begin() + 132, b.end(), 'x'); }},
        DamageCase{"Orientation", [](auto& b) { b[38] = 3; }},
        DamageCase{"Resolution", [](auto& b) { b[40] = 72; b[41] = 0; }},
        DamageCase{"NoWidth", [](auto& b) { std::fill(b.begin() + 44, b.begin() + 48, 0); }},
        DamageCase{"NegativeHeight", [](auto& b) { b[51] = 0x80; }},
        DamageCase{"HugePaper", [](auto& b) { b[47] = 0x01; }},
        DamageCase{"NegativeBorder", [](auto& b) { b[55] = 0x80; }},
        DamageCase{"BordersCoverThePaper", [](auto& b) { b[52] = 0x10; b[53] = 0x52; }},
        // Two borders so large that their sum overflows 32 bits.
        DamageCase{"HugeBorders", [](auto& b) { b[55] = 0x5B; b[59] = 0x6A; }}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
