#pragma once

// One period of the biorhythm wave, amplitude 1000, in 1000 integer entries: 0 at
// index 0, 1000 at 245..254, 0 at 499, -1000 at 744..754 and back to 0 at 999.
// It is built once from 250 packed increments, so that no curve point ever needs
// trigonometry: a point is one integer division (WaveIndex) and one table read.

#include <array>
#include <cstdint>

inline constexpr int WaveTableSize = 1000;
using WaveTableArray = std::array<std::int16_t, WaveTableSize>;

// The 250 increments of the first quarter, 3 bits each, five to a word: increment
// 5k + j sits in bits 3j..3j+2 of word k.
inline constexpr std::array<std::uint16_t, 50> PackedWaveIncrements = {
    28144, 32190, 28598, 28150, 28094, 28087, 28087, 28150, 28086, 28086,
    28086, 28086, 28085, 23982, 27574, 27573, 23925, 23925, 23413, 23406,
    23405, 23405, 22893, 19245, 19245, 19237, 18725, 18725, 18724, 18660,
    18204, 14108, 14108, 14107, 14043, 14042, 13530, 9882, 9426, 9362,
    9362, 5258, 8842, 4689, 4682, 585, 4169, 4161, 64, 1};

// Fills table: the first quarter is the running sum of the increments, the other
// three quarters are its mirror images.
void BuildWaveTable(WaveTableArray& table);
