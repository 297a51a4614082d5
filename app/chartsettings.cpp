/*
 * Holds the shared settings record, constructed on the first call.
 */
#include "app/chartsettings.h"

ChartSettings& TheSettings()
{
    static ChartSettings settings;
    return settings;
}
