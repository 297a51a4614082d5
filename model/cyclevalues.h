#pragma once

// A day's reading of the cycles: each cycle's point of the wave on the day, as a
// percentage of the wave's amplitude, and its phase. The point is the one the
// chart draws at the exact cycle day (a third of the way into the day), so the
// numbers read out match the curves drawn.

#include "model/cycles.h"
#include "model/wavetable.h"

#include <array>
#include <string>
#include <string_view>

// The program's words for the phases, indexed by CyclePhase.
inline constexpr std::array<std::string_view, 3> PhaseNames = {"Positive", "Critical", "Negative"};

std::string_view PhaseName(CyclePhase phase);

struct CycleValue {
    int Percent = 0; // -100 .. +100, truncated towards zero
    CyclePhase Phase = CyclePhase::Critical;
};

// Values of cycles 1..4.
using DayValues = CycleTable<CycleValue>;

// The reading of all four cycles on day for a person born on birth (day not
// before birth), from table.
DayValues CycleValues(DayNumber day, DayNumber birth, const WaveTableArray& table);

// One line of a cycle's value, as the tooltip and the calendar give it:
// "Physical +43 % Positive".
std::string CycleValueLine(int cycle, const CycleValue& value);
