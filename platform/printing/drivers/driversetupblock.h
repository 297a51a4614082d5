#pragma once

// The setup block of this platform's printer drivers, as bytes: the 32-byte
// device name every block starts with, a signature naming the driver, then the
// paper (its media name, its size and unprintable borders in hundredths of a
// millimetre, given upright), the orientation, the resolution and, for a print
// queue, the queue's own options as "name=value" words.
//
// The bytes are written and read field by field in little-endian order, never
// copied from memory, so the block means the same in every build. A block of
// another driver, of another size or with values out of range does not parse:
// a driver then starts from its defaults rather than trusting foreign bytes.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

inline constexpr std::uint16_t PortraitOrientation = 1;
inline constexpr std::uint16_t LandscapeOrientation = 2;

inline constexpr std::size_t SetupMediaSize = 64;    // bytes with the terminating zero
inline constexpr std::size_t SetupOptionsSize = 256; // bytes with the terminating zero
inline constexpr std::size_t SetupBlockSize = 388;

// The largest paper accepted, in hundredths of a millimetre: 54 inches, which
// still fits a signed 16-bit count of pixels at 600 pixels per inch.
inline constexpr std::int32_t LargestPaper = 137160;

struct DriverSetupBlock {
    std::string DeviceName;   // at most 31 characters
    std::string Media;        // the media's name, e.g. "iso_a4_210x297mm"
    std::int32_t PaperWidth = 0;  // upright, hundredths of a millimetre
    std::int32_t PaperHeight = 0;
    std::array<std::int32_t, 4> Borders{}; // unprintable: left, right, top, bottom, upright
    std::uint16_t Orientation = PortraitOrientation;
    std::uint16_t Resolution = 300;
    std::string Options;      // "name=value" words separated by blanks

    friend bool operator==(const DriverSetupBlock&, const DriverSetupBlock&) = default;
};

// The resolutions the drivers offer, pixels per inch.
inline constexpr std::array<std::uint16_t, 3> DriverResolutions = {150, 300, 600};

std::vector<std::uint8_t> SerialiseSetupBlock(const DriverSetupBlock& block, std::uint32_t signature);
std::optional<DriverSetupBlock> ParseSetupBlock(std::span<const std::uint8_t> bytes, std::uint32_t signature);

// The device name as a block holds it: cut to 31 characters.
std::string BlockDeviceName(std::string_view device);
