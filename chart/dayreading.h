#pragma once

// The words for one day of the chart: its date and each shown cycle's value and
// phase, as the tooltip over a column shows them and as the chart's accessible
// description reads them out. The numbers come from CycleValues, the same wave
// the curves are drawn from; this only puts them into words.

#include "model/cyclevalues.h"

#include <string>
#include <vector>

// The date as the interpretation heads it: "Friday 1 January 1993".
std::string DayReadingDate(DayNumber day);

// One line per shown cycle (1..cycleCount), as in "Physical +43 % Positive".
std::vector<std::string> DayReadingCycles(DayNumber day, DayNumber birth, int cycleCount,
                                          const WaveTableArray& table);

// The date and the cycle lines, joined by separator.
std::string DayReading(DayNumber day, DayNumber birth, int cycleCount, const WaveTableArray& table,
                       const std::string& separator);
