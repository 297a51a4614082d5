#pragma once

// The program's two icons, painted at any size from one drawing in a 32 × 32
// grid: ICON1 shows the three biorhythm waves over the dotted zero line above two
// people, ICON3 an exclamation mark in a yellow circle. The pictures are
// anti-aliased and have transparent corners; which sizes are offered is the
// caller's choice.

#include <QImage>

#include <array>

// The sizes in which both icons are offered, smallest first.
inline constexpr std::array<int, 7> ProgramIconSizes{16, 24, 32, 48, 64, 128, 256};

// ICON1 at size × size pixels.
QImage DrawProgramIcon(int size);

// ICON3 at size × size pixels.
QImage DrawExclamationIcon(int size);
