#pragma once

// The printing record beside ChartSettings: the default printer's names, the
// page's measurements (its PageMeasures) and the margins in pixels that the last
// OpenPrinter found,
// the fonts, title and page number of the printout, and the running job's
// dialog and abort procedure. One instance, ThePrinterState(), serves the whole
// run; it starts empty and every OpenPrinter renews the names and measurements.
//
// It is a plain record: the rules for its fields live with the operations that
// fill them (printer access, the page layout, the print job).

#include "app/margins.h"
#include "model/onebasedarray.h"
#include "platform/gdi/gdi.h"
#include "platform/printing/printercontext.h"
#include "printing/pagemeasures.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class AbortDialog;

inline constexpr std::size_t MaxPrinterNameLength = 80; // characters of each printer name

// The fonts of the printed chart, by their numbers: the title's is made and
// released by the page furniture, the other three are kept in PrintFonts while
// the chart is drawn.
enum class PrintFont { Title = 1, Day, Month, Legend };
inline constexpr int PrintFontCount = 4;
template <typename T>
using PrintFontTable = OneBasedArray<T, PrintFontCount, PrintFont>;

struct PrinterState : PageMeasures {
    AbortDialog* AbortDialogRef = nullptr; // not owned: the window framework owns it
    std::string PrinterDevice;             // at most MaxPrinterNameLength characters each
    std::string PrinterDriver;
    std::string PrinterPort;
    std::string PrinterDescription;
    PrintFontTable<Font> PrintFonts{};               // the day, month and legend fonts
    PrintFontTable<std::int16_t> PrintFontHeights{}; // their cell heights, pixels
    std::string PrintTitle;                          // at most 40 characters
    // The context last opened, or none. Deleting it (DeleteDC) throws away a
    // document left unfinished.
    std::unique_ptr<PrinterContext> PrinterDC;
    std::int16_t PageNumber = 0;
    std::int16_t TextColumns = 0;
    std::array<std::int16_t, MarginSideCount> PageMargins{};    // from the edges of the printable area
    PrinterAbortProc AbortProcRef;                // empty when no job runs
};

// The one instance for the whole run.
PrinterState& ThePrinterState();
