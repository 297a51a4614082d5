#pragma once

// The four biorhythm cycles, the rule that turns a day into a point of a cycle's
// wave, and the rule that classifies a cycle on a day. Every cycle starts at the
// person's date of birth: at zero and rising.
//
// Cycles are numbered from 1 in the order Physical, Emotional, Intellectual,
// Intuitional, and the tables of one entry per cycle are indexed by that number.

#include "model/calendar.h"
#include "model/onebasedarray.h"

#include <array>
#include <cstdint>
#include <string_view>

inline constexpr int CycleTotal = 4;

// One entry per cycle, indexed 1..CycleTotal.
template <typename T>
using CycleTable = OneBasedArray<T, CycleTotal>;

inline constexpr CycleTable<std::int16_t> CyclePeriods = {23, 28, 33, 38};

inline constexpr CycleTable<std::string_view> CycleNames = {"Physical", "Emotional", "Intellectual", "Intuitional"};

enum class CyclePhase : std::uint16_t {
    Positive = 0,
    Critical = 1,
    Negative = 2,
};

// Phases of cycles 1..4.
using DayPhases = CycleTable<CyclePhase>;

// The cycle day of a cycle of period p: (day - birth) mod p, the remainder taking
// the sign of day - birth.
int CycleDay(DayNumber day, DayNumber birth, int period);

// The WaveTable index of the point l thirds of a day after the start of cycle day
// o of a cycle of period p (o in 0..p-1, l in 0..3). The exact cycle day falls on
// l = 1; l = 0 lies a third of a day earlier, in the previous cycle day. For the
// 23-day cycle on its day 0 the indexes are 985, 0 and 14.
int WaveIndex(int o, int l, int p);

// The phase of each of the four cycles on day for a person born on birth. The
// critical days are the start of the period and its middle (rounded down). Before
// the birth date a cycle is Critical on multiples of its period and Positive
// otherwise.
DayPhases CyclePhases(DayNumber day, DayNumber birth);
