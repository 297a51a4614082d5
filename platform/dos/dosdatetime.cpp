/*
 * Gives the current local time, or a fixed one while a test has set it.
 */
#include "platform/dos/dosdatetime.h"

#include <ctime>

namespace {

std::optional<DosDateTime> FixedDateTime;

} // namespace

DosDateTime GetDosDateTime()
{
    if (FixedDateTime)
        return *FixedDateTime;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0: 99 and 11 become 1999 and 12.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
            // A leap second is shown as the last ordinary one.
            local.tm_sec > 59 ? 59 : local.tm_sec};
}

void SetDosDateTimeForTesting(std::optional<DosDateTime> dateTime)
{
    FixedDateTime = dateTime;
}
