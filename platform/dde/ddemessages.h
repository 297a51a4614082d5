#pragma once
// The numbers and packing rules of the dynamic data exchange messages that the
// installer and the Program Manager stand-in trade: a window handle in the word
// parameter, two 16-bit words (atoms, a status word, a memory handle) packed into
// the long parameter. It holds no state and sends nothing itself.
#include <cstdint>

inline constexpr unsigned WM_DDE_INITIATE = 0x03E0;
inline constexpr unsigned WM_DDE_TERMINATE = 0x03E1;
inline constexpr unsigned WM_DDE_ACK = 0x03E4;
inline constexpr unsigned WM_DDE_EXECUTE = 0x03E8;

// The status word of WM_DDE_ACK: set when the server carried the request out.
inline constexpr std::uint16_t DdeAckPositive = 0x8000;

constexpr std::uint32_t MakeLong(std::uint16_t low, std::uint16_t high)
{
    return static_cast<std::uint32_t>(low) | (static_cast<std::uint32_t>(high) << 16);
}
constexpr std::uint16_t LowWord(std::uint32_t value)
{
    return static_cast<std::uint16_t>(value & 0xFFFFu);
}
constexpr std::uint16_t HighWord(std::uint32_t value)
{
    return static_cast<std::uint16_t>(value >> 16);
}
