/*
 * Checks the table that holds one period of a sine wave in thousandths, and the index that picks
 * points from it. The fixture builds the table anew for each test that reads it; the index tests
 * need no table. Together they show that the curve has its zeros and peaks in place and that the
 * computed indices stay inside it.
 */
#include "model/cycles.h"
#include "model/wavetable.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

class WaveTableTest : public testing::Test {
protected:
    void SetUp() override { BuildWaveTable(Table); }
    WaveTableArray Table{};
};

TEST_F(WaveTableTest, HasTheZerosAndPeaksOfOnePeriod)
{
    struct Entry {
        int Index, Value;
    };
    const Entry entries[] = {
        {0, 0},     {1, 6},       {2, 13},      {50, 309},    {83, 499},   {125, 708},
        {166, 864}, {200, 951},   {249, 1000},  {250, 1000},  {499, 0},    {500, -6},
        {748, -1000}, {749, -1000}, {750, -1000}, {998, -6},  {999, 0},
    };
    for (const auto& e : entries)
        EXPECT_EQ(Table[e.Index], e.Value) << "index " << e.Index;
    for (int i = 245; i <= 254; ++i)
        EXPECT_EQ(Table[i], 1000) << i;
    for (int i = 744; i <= 754; ++i)
        EXPECT_EQ(Table[i], -1000) << i;
}

TEST_F(WaveTableTest, SecondHalfMirrorsTheFirst)
{
    // The negative half is the positive one with its sign turned, 499 entries further on: index
    // 500 holds -6 against 6 at index 1, and 748 holds -1000 against 1000 at 249.
    for (int i = 1; i <= 249; ++i)
        EXPECT_EQ(Table[i], -Table[499 + i]) << i;
}

TEST_F(WaveTableTest, StaysWithinFourOfTheSine)
{
    for (int i = 0; i < WaveTableSize; ++i) {
        // Dividing by 999 rather than 1000 puts both the first and the last entry on a zero of the
        // sine.
        const double sine = 1000.0 * std::sin(2.0 * std::numbers::pi * i / 999.0);
        EXPECT_LE(std::abs(Table[i] - sine), 4.0) << i;
    }
}

TEST(WaveIndex, SamplesThreePointsPerDay)
{
    struct Case {
        int O, L, P, Expected;
    };
    // The expected values count thirds of a day round the period and round down. {0, 1, 28} is the
    // start, and {0, 0, 28} lies one third before it, so it wraps to 83 * 1000 / 84 = 988, the
    // same point as {27, 3, 28}.
    const Case cases[] = {
        {0, 0, 28, 988}, {0, 1, 28, 0},    {14, 1, 28, 500},  {27, 3, 28, 988},
        {0, 0, 23, 985}, {0, 1, 23, 0},    {0, 2, 23, 14},    {22, 0, 23, 942},
        {22, 1, 23, 956}, {22, 2, 23, 971}, {22, 3, 23, 985},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WaveIndex(c.O, c.L, c.P), c.Expected) << c.O << "," << c.L << "," << c.P;
}

TEST(WaveIndex, NeverLeavesTheTable)
{
    for (int n = 1; n <= CycleTotal; ++n) {
        const int p = CyclePeriods[n];
        for (int o = 0; o < p; ++o) {
            for (int l = 0; l <= 3; ++l) {
                const int i = WaveIndex(o, l, p);
                EXPECT_GE(i, 0);
                // The longest period, 38 days, has 114 thirds, and the last of them gives 113 *
                // 1000 / 114 = 991.
                EXPECT_LE(i, 991);
            }
        }
    }
}

} // namespace
