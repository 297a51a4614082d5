#pragma once

// The program's two icons, painted at any size from one drawing in a 32 × 32
// grid: ICON1 shows the three biorhythm waves over the dotted zero line above two
// people, ICON3 an exclamation mark in a yellow circle. The pictures are
// anti-aliased and have transparent corners; which sizes are offered is the
// caller's choice.

#include <QImage>

#include <array>

// The sizes in which both icons are drawn, smallest first.
inline constexpr std::array<int, 7> ProgramIconSizes{16, 24, 32, 48, 64, 128, 256};

// The sizes the icons list as their own, smallest first: a window hands every
// listed size to the window manager, and a window's icon is shown at 16 to 48
// pixels. The larger sizes are still drawn for a request of their size; the
// desktop's icon theme has its own files of them.
inline constexpr std::array<int, 4> WindowIconSizes{16, 24, 32, 48};

// ICON1 at size × size pixels.
QImage DrawProgramIcon(int size);

// ICON3 at size × size pixels.
QImage DrawExclamationIcon(int size);
