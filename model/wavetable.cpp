/*
 * Unpacks the quarter-wave increments and sums them, writing each running sum to its mirrored
 * places in the caller's table.
 */
#include "model/wavetable.h"

namespace {

int WaveIncrement(int i)
{
    const int word = PackedWaveIncrements[i / 5];
    // Increment 7 is bits 6 to 8 of word 1.
    return (word >> (3 * (i % 5))) & 7;
}

} // namespace

void BuildWaveTable(WaveTableArray& table)
{
    std::int16_t sum = 0;
    for (int i = 0; i < 250; ++i) {
        sum = static_cast<std::int16_t>(sum + WaveIncrement(i));
        table[i] = sum;
        table[499 - i] = sum;
        table[499 + i] = static_cast<std::int16_t>(-sum);
        table[999 - i] = static_cast<std::int16_t>(-sum);
    }
    table[749] = -1000; // the one entry the mirroring does not reach
}
