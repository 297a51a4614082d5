/*
 * Gives the local calendar date, which one process-wide variable can override.
 */
#include "platform/systemclock.h"

#include <ctime>

namespace {

std::optional<LocalDate> FixedDate;

} // namespace

LocalDate GetLocalDate()
{
    if (FixedDate)
        return *FixedDate;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void SetLocalDateForTesting(std::optional<LocalDate> date)
{
    FixedDate = date;
}
