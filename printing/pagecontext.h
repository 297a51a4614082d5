#pragma once

// Everything a printed page is drawn from, gathered for the layout operations:
// the context drawn on, the printing record with the page's measures and
// margins, the shared settings with the print options and colours, the chart's
// days and person, and the hooks into the running job.
//
// It owns nothing; the print job fills it for the length of one job.

#include "chart/chartposition.h"
#include "printing/printjobhooks.h"

struct ChartSettings;
struct PrinterState;
class DeviceContext;

struct PageContext {
    DeviceContext& Dc;
    PrinterState& Printer;
    ChartSettings& Settings;
    ChartPosition Position; // FirstDay and BirthDate of the chart being printed
    PrintJobHooks Hooks;
};
