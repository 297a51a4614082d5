/*
 * Holds the one shared printing record, built on first call.
 */
#include "printing/printerstate.h"

PrinterState& ThePrinterState()
{
    static PrinterState state;
    return state;
}
