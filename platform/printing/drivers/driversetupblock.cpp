/*
 * Turns a setup block into a byte array of fixed size and back. Both directions use the same table
 * of offsets, so a field that moves or grows has to change in the table, the writer and the reader
 * together. Writing checks no values, though it cuts texts to their fields. Reading does the
 * checking, first size and signature, then the texts, then the numbers, and a failure at any step
 * gives nullopt, not a half-filled block.
 */
#include "platform/printing/drivers/driversetupblock.h"

#include "platform/printing/printerdriver.h"

#include <algorithm>
#include <cstring>

namespace {

// Bytes 42 and 43 belong to no field and stay zero, so the 32-bit numbers begin at multiples of
// four. The four borders fill 52 to 67, the media name starts at 68 and the options at 132, which
// ends the block at 132 + 256 = 388.
constexpr std::size_t SignatureAt = 32;
constexpr std::size_t SizeAt = 36;
constexpr std::size_t OrientationAt = 38;
constexpr std::size_t ResolutionAt = 40;
constexpr std::size_t WidthAt = 44;
constexpr std::size_t HeightAt = 48;
constexpr std::size_t BordersAt = 52;
constexpr std::size_t MediaAt = 68;
constexpr std::size_t OptionsAt = MediaAt + SetupMediaSize;
static_assert(OptionsAt + SetupOptionsSize == SetupBlockSize);

void Put(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value, int width)
{
    // The lowest byte goes first: 300 is 0x012C and is stored in two bytes as 2C 01. Bits above
    // the given width are dropped.
    for (int i = 0; i < width; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// There is no bounds check here: ParseSetupBlock compares the length first, which makes every
// offset of the table valid.
std::uint32_t Get(std::span<const std::uint8_t> bytes, std::size_t at, int width)
{
    std::uint32_t value = 0;
    for (int i = 0; i < width; ++i)
        value |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
    return value;
}

void PutText(std::vector<std::uint8_t>& bytes, std::size_t at, std::string_view text, std::size_t size)
{
    // The last byte of the field is left alone. It is the terminating zero only because
    // SerialiseSetupBlock starts from zeroed bytes.
    const std::size_t length = std::min(text.size(), size - 1);
    std::memcpy(bytes.data() + at, text.data(), length);
}

// The zero-terminated text of a field, or nullopt when the field has no zero.
std::optional<std::string> GetText(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t size)
{
    const auto field = bytes.subspan(at, size);
    const auto zero = std::ranges::find(field, std::uint8_t{0});
    if (zero == field.end())
        return std::nullopt;
    return std::string(field.begin(), zero);
}

} // namespace

std::string BlockDeviceName(std::string_view device)
{
    // This is the same cut PutText makes, so a name shortened here comes back unchanged from a
    // written block.
    return std::string(device.substr(0, std::min<std::size_t>(device.size(), DeviceNameSize - 1)));
}

std::vector<std::uint8_t> SerialiseSetupBlock(const DriverSetupBlock& block, std::uint32_t signature)
{
    std::vector<std::uint8_t> bytes(SetupBlockSize, 0);
    PutText(bytes, 0, block.DeviceName, DeviceNameSize);
    Put(bytes, SignatureAt, signature, 4);
    Put(bytes, SizeAt, SetupBlockSize, 2);
    Put(bytes, OrientationAt, block.Orientation, 2);
    Put(bytes, ResolutionAt, block.Resolution, 2);
    Put(bytes, WidthAt, static_cast<std::uint32_t>(block.PaperWidth), 4);
    Put(bytes, HeightAt, static_cast<std::uint32_t>(block.PaperHeight), 4);
    for (std::size_t i = 0; i < block.Borders.size(); ++i)
        Put(bytes, BordersAt + 4 * i, static_cast<std::uint32_t>(block.Borders[i]), 4);
    PutText(bytes, MediaAt, block.Media, SetupMediaSize);
    PutText(bytes, OptionsAt, block.Options, SetupOptionsSize);
    return bytes;
}

std::optional<DriverSetupBlock> ParseSetupBlock(std::span<const std::uint8_t> bytes, std::uint32_t signature)
{
    // The length has to be tested first: || stops there, before Get reads at offset 32 of a
    // shorter span.
    if (bytes.size() != SetupBlockSize || Get(bytes, SignatureAt, 4) != signature ||
        Get(bytes, SizeAt, 2) != SetupBlockSize)
        return std::nullopt;
    DriverSetupBlock block;
    const auto name = GetText(bytes, 0, DeviceNameSize);
    const auto media = GetText(bytes, MediaAt, SetupMediaSize);
    const auto options = GetText(bytes, OptionsAt, SetupOptionsSize);
    if (!name || !media || !options)
        return std::nullopt;
    block.DeviceName = *name;
    block.Media = *media;
    block.Options = *options;
    block.Orientation = static_cast<std::uint16_t>(Get(bytes, OrientationAt, 2));
    block.Resolution = static_cast<std::uint16_t>(Get(bytes, ResolutionAt, 2));
    block.PaperWidth = static_cast<std::int32_t>(Get(bytes, WidthAt, 4));
    block.PaperHeight = static_cast<std::int32_t>(Get(bytes, HeightAt, 4));
    for (std::size_t i = 0; i < block.Borders.size(); ++i)
        block.Borders[i] = static_cast<std::int32_t>(Get(bytes, BordersAt + 4 * i, 4));

    if (block.Orientation != PortraitOrientation && block.Orientation != LandscapeOrientation)
        return std::nullopt;
    if (std::ranges::find(DriverResolutions, block.Resolution) == DriverResolutions.end())
        return std::nullopt;
    if (block.PaperWidth <= 0 || block.PaperHeight <= 0 || block.PaperWidth > LargestPaper ||
        block.PaperHeight > LargestPaper)
        return std::nullopt;
    // The borders must leave some paper to print on; they are added in 64 bits,
    // since two large ones would overflow and seem small.
    const auto& b = block.Borders;
    // Borders of 635 on both sides of a 21000 wide paper add up to 1270 and pass; two of 10500 add
    // up to 21000 and fail, as nothing would be left.
    const auto sum = [](std::int32_t x, std::int32_t y) { return std::int64_t{x} + y; };
    // Negative borders are refused on their own, since 30000 and -10000 would add up to a
    // harmless-looking 20000.
    if (std::ranges::any_of(b, [](std::int32_t border) { return border < 0; }) ||
        sum(b[0], b[1]) >= block.PaperWidth || sum(b[2], b[3]) >= block.PaperHeight)
        return std::nullopt;
    return block;
}
