#pragma once

// The local date and time to the second, as the DOS date and time services give
// them. Tests fix them so that a log that starts with the time is known exactly.

#include <optional>

struct DosDateTime {
    int Year = 0;   // with century
    int Month = 0;  // 1..12
    int Day = 0;    // 1..31
    int Hour = 0;   // 0..23
    int Minute = 0; // 0..59
    int Second = 0; // 0..59
};

DosDateTime GetDosDateTime();

// Makes GetDosDateTime answer dateTime until called again with nullopt.
void SetDosDateTimeForTesting(std::optional<DosDateTime> dateTime);
