/*
 * Reduces a day to its remainder within a period, and turns such remainders into phases or wave
 * indexes.
 */
#include "model/cycles.h"

int CycleDay(DayNumber day, DayNumber birth, int period)
{
    // Widened before subtracting, as the difference of two 32-bit days can overflow.
    return static_cast<int>((static_cast<std::int64_t>(day) - birth) % period);
}

int WaveIndex(int o, int l, int p)
{
    const std::int32_t x = (3 * o - 1 + l) * 1000;
    // Division truncates towards zero: o = 0, l = 0, p = 23 gives -1000 / 69 = -14, then 985.
    std::int32_t i = x / (3 * p);
    if (i < 0) // only for o = 0, l = 0: the last point of the previous period
        i += 999;
    return i;
}

DayPhases CyclePhases(DayNumber day, DayNumber birth)
{
    DayPhases phases{};
    for (int n = 1; n <= CycleTotal; ++n) {
        const int p = CyclePeriods[n];
        const int o = CycleDay(day, birth, p);
        // For p = 23, days 0 and 11 are critical.
        if (o == 0 || o == p / 2)
            phases[n] = CyclePhase::Critical;
        else if (o < p / 2)
            phases[n] = CyclePhase::Positive;
        else
            phases[n] = CyclePhase::Negative;
    }
    return phases;
}
