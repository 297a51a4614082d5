#pragma once

// The date of the local clock. Tests fix it so that "today" and the century used
// for two-digit years are known.

#include <optional>

struct LocalDate {
    int Year = 0;
    int Month = 0;
    int Day = 0;
};

LocalDate GetLocalDate();

// Makes GetLocalDate answer date until called again with nullopt.
void SetLocalDateForTesting(std::optional<LocalDate> date);
