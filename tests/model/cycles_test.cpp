/*
 * Checks which phase each of the four cycles has on a given day, counted from the day of birth.
 * One test follows a single birth date through hand-picked days, the other goes through each day
 * of each period. Phases, periods and names are all indexed from 1.
 */
#include "model/cycles.h"

#include <gtest/gtest.h>

namespace {

constexpr auto P = CyclePhase::Positive;
constexpr auto C = CyclePhase::Critical;
constexpr auto N = CyclePhase::Negative;

TEST(CyclePhases, FollowTheCriticalDaysOfEachPeriod)
{
    const DayNumber birth = DayNumberOf(1960, 6, 15);
    struct Case {
        int DaysAfterBirth;
        CyclePhase Physical, Emotional, Intellectual, Intuitional;
    };
    // A cycle is critical at its start and at half its period, rounded down: day 11 of 23, 14 of
    // 28, 16 of 33 and 19 of 38. The product of the periods, 807576 days, is a whole number of
    // each, so all four are critical again. Day -5 is not folded to day 18 of 23, which would be
    // negative.
    const Case cases[] = {
        {0, C, C, C, C},
        {1, P, P, P, P},
        {11, C, P, P, P},
        {12, N, P, P, P},
        {14, N, C, P, P},
        {16, N, N, C, P},
        {19, N, N, N, C},
        {22, N, N, N, N},
        {23, C, N, N, N},
        {23 * 28 * 33 * 38, C, C, C, C},
        {-23, C, P, P, P},  // before birth: critical on whole periods,
        {-5, P, P, P, P},   // positive otherwise
    };
    for (const auto& c : cases) {
        const DayPhases phases = CyclePhases(birth + c.DaysAfterBirth, birth);
        EXPECT_EQ(phases[1], c.Physical) << c.DaysAfterBirth;
        EXPECT_EQ(phases[2], c.Emotional) << c.DaysAfterBirth;
        EXPECT_EQ(phases[3], c.Intellectual) << c.DaysAfterBirth;
        EXPECT_EQ(phases[4], c.Intuitional) << c.DaysAfterBirth;
    }
}

TEST(CyclePhases, EveryCycleDayOfEachPeriodHasThePhaseOfItsHalf)
{
    for (int n = 1; n <= CycleTotal; ++n) {
        const int p = CyclePeriods[n];
        for (int o = 0; o < p; ++o) {
            // For a period of 23 this gives critical on days 0 and 11, positive on 1 to 10 and
            // negative on 12 to 22.
            const CyclePhase expected = (o == 0 || o == p / 2) ? C : (o < p / 2 ? P : N);
            EXPECT_EQ(CyclePhases(1000 + o, 1000)[n], expected) << CycleNames[n] << " day " << o;
        }
    }
}

} // namespace
