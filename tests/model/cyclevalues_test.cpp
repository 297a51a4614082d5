#include "model/cyclevalues.h"

#include <gtest/gtest.h>

namespace {

constexpr auto P = CyclePhase::Positive;
constexpr auto C = CyclePhase::Critical;
constexpr auto N = CyclePhase::Negative;

class CycleValuesTest : public testing::Test {
protected:
    void SetUp() override { BuildWaveTable(Table); }
    WaveTableArray Table{};
    const DayNumber Birth = DayNumberOf(1960, 6, 15);
};

// Each day reads the wave where the chart draws the exact cycle day: index
// o × 1000 / p, so the numbers match the curves.
TEST_F(CycleValuesTest, ReadTheWaveTableAtTheExactCycleDay)
{
    struct Case {
        int DaysAfterBirth;
        std::array<int, CycleTotal + 1> Index;
        std::array<CyclePhase, CycleTotal + 1> Phase;
    };
    const Case cases[] = {
        {0, {0, 0, 0, 0, 0}, {C, C, C, C, C}},
        {6, {0, 260, 214, 181, 157}, {C, P, P, P, P}},
        {7, {0, 304, 250, 212, 184}, {C, P, P, P, P}},
        {17, {0, 739, 607, 515, 447}, {C, N, N, N, P}},
        {21, {0, 913, 750, 636, 552}, {C, N, N, N, N}},
        {23 + 11, {0, 478, 214, 30, 894}, {C, C, P, P, N}},
    };
    for (const auto& c : cases) {
        const DayValues values = CycleValues(Birth + c.DaysAfterBirth, Birth, Table);
        for (int n = 1; n <= CycleTotal; ++n) {
            const auto i = static_cast<std::size_t>(n);
            EXPECT_EQ(values[i].Percent, Table[static_cast<std::size_t>(c.Index[i])] * 100 / 1000)
                << "day " << c.DaysAfterBirth << " cycle " << n;
            EXPECT_EQ(values[i].Phase, c.Phase[i]) << "day " << c.DaysAfterBirth << " cycle " << n;
        }
    }
}

TEST_F(CycleValuesTest, SpanMinusToPlusOneHundred)
{
    // The Emotional cycle peaks on its day 7 and bottoms out on its day 21.
    EXPECT_EQ(CycleValues(Birth + 7, Birth, Table)[2].Percent, 100);
    EXPECT_EQ(CycleValues(Birth + 21, Birth, Table)[2].Percent, -100);
    EXPECT_EQ(CycleValues(Birth, Birth, Table)[1].Percent, 0);
    // Just past the middle the wave is a few thousandths below zero: that is 0 %.
    EXPECT_EQ(CycleValues(Birth + 14, Birth, Table)[2].Percent, 0);
}

TEST(PhaseName, IsTheProgramsWord)
{
    EXPECT_EQ(PhaseName(CyclePhase::Positive), "Positive");
    EXPECT_EQ(PhaseName(CyclePhase::Critical), "Critical");
    EXPECT_EQ(PhaseName(CyclePhase::Negative), "Negative");
}

} // namespace
