#pragma once

// The attribute index: the four cycle phases of a day packed into one number, two
// bits per cycle with Physical lowest, the key of the interpretation message file.
// Only the 81 values whose four base-4 digits are all 0, 1 or 2 are ever formed.
//
// It knows nothing about files or windows. The Intuitional phase always takes part,
// whether or not the chart shows that cycle.

#include "model/cycles.h"

#include <cstdint>

inline constexpr int AttributeIndexCount = 256;
inline constexpr int PhaseCombinationCount = 81;

constexpr int AttributeIndexOf(CyclePhase physical, CyclePhase emotional, CyclePhase intellectual,
                               CyclePhase intuitional)
{
    return static_cast<int>(physical) + 4 * static_cast<int>(emotional) + 16 * static_cast<int>(intellectual) +
           64 * static_cast<int>(intuitional);
}

// phases as CyclePhases gives them: cycles 1..4.
constexpr int AttributeIndexOf(const DayPhases& phases)
{
    return AttributeIndexOf(phases[1], phases[2], phases[3], phases[4]);
}

// The phase of cycle (1..4) packed in attributeIndex.
constexpr CyclePhase PhaseInAttributeIndex(int attributeIndex, int cycle)
{
    return static_cast<CyclePhase>((attributeIndex >> (2 * (cycle - 1))) & 3);
}
