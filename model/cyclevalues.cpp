#include "model/cyclevalues.h"

namespace {

// The wave's amplitude: the table runs from -1000 to 1000.
constexpr int WaveAmplitude = 1000;
constexpr int PercentOfAmplitude = 100;
// The exact cycle day is the second of the three points drawn for each day.
constexpr int ExactDayPoint = 1;

} // namespace

std::string_view PhaseName(CyclePhase phase)
{
    return PhaseNames[static_cast<std::size_t>(phase)];
}

DayValues CycleValues(DayNumber day, DayNumber birth, const WaveTableArray& table)
{
    const DayPhases phases = CyclePhases(day, birth);
    DayValues values{};
    for (int n = 1; n <= CycleTotal; ++n) {
        const int p = CyclePeriods[n];
        int o = CycleDay(day, birth, p);
        // Before the birth the remainder is negative; the wave is read on from its start.
        if (o < 0)
            o += p;
        const int wave = table[static_cast<std::size_t>(WaveIndex(o, ExactDayPoint, p))];
        CycleValue& value = values[n];
        value.Percent = (wave * PercentOfAmplitude) / WaveAmplitude;
        value.Phase = phases[n];
    }
    return values;
}

std::string CycleValueLine(int cycle, const CycleValue& value)
{
    // A rising or high wave reads with its sign, as the curve stands above the zero line.
    const std::string sign = value.Percent > 0 ? "+" : "";
    return std::string(CycleNames[cycle]) + ' ' + sign + std::to_string(value.Percent) + " % " +
           std::string(PhaseName(value.Phase));
}
