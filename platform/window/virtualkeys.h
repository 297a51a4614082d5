#pragma once

// Virtual-key codes, the numbers the program's key handlers compare: the keys of
// the old keyboard interface, with letters and digits as their upper-case
// character codes. VirtualKeyOf turns a toolkit key event into one.
//
// It knows only the keys the program uses and the letters and digits; any other
// key gives 0.

#include <cstdint>

class QKeyEvent;

inline constexpr int VK_BACK = 0x08;
inline constexpr int VK_TAB = 0x09;
inline constexpr int VK_RETURN = 0x0D;
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_SPACE = 0x20;
inline constexpr int VK_PRIOR = 0x21; // Page Up
inline constexpr int VK_NEXT = 0x22;  // Page Down
inline constexpr int VK_END = 0x23;
inline constexpr int VK_HOME = 0x24;
inline constexpr int VK_LEFT = 0x25;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_RIGHT = 0x27;
inline constexpr int VK_DOWN = 0x28;
inline constexpr int VK_DELETE = 0x2E;
inline constexpr int VK_F1 = 0x70;

// The virtual-key code of the key of event, or 0.
int VirtualKeyOf(const QKeyEvent& event);

// The virtual-key code of the key that types character in its low byte, the shift
// state in the high byte (1 for shift); -1 when no key types it.
std::int16_t VkKeyScan(char character);
