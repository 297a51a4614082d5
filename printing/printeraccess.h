#pragma once

// Access to the default printer: finding it in the system profile, opening a
// device or information context on it and measuring its page into
// PrinterState, turning the stored margins into pixels, and running the
// driver's own setup dialog. Failures are told to the user here, in a message
// box owned by the window the caller names, and the operation gives false.
//
// It does not draw, start a job or keep a context open beyond PrinterDC; the
// caller deletes that context.

#include "app/margins.h"
#include "platform/printing/printercontext.h"

#include <cstdint>
#include <span>
#include <vector>

class QWidget;
struct ChartSettings;

inline constexpr const char* PrintErrorCaption = "Ondulor: Print Error";

// Splits the "device" entry of the system profile into PrinterDevice,
// PrinterDriver, PrinterPort and PrinterDescription; false when it has fewer
// than two commas or there is no entry.
bool ReadDefaultPrinter();

// Opens PrinterDC on the default printer, as a device or an information
// context, with setup (empty for none; a block of another printer is not
// used), and measures the page and the stored margins of settings on it. False, after its message, when there is no
// default printer or the context cannot be made.
bool OpenPrinter(PrinterContextKind kind, QWidget* owner, const ChartSettings& settings,
                 std::span<const std::uint8_t> setup);

// A margin in 1/25400 of units as pixels at resolution pixels per inch,
// truncated. A result beyond the 16-bit range is held at its limit instead of
// wrapping to a wrong margin.
std::int16_t MarginToPixels(std::int32_t margin, MarginUnits units, int resolution);

// Runs the default printer's driver setup dialog into dialogSetupData, starting
// from it or from fallback, then measures the page anew with the new block.
// False only when the driver cannot be loaded.
bool RunDriverSetup(QWidget* owner, const ChartSettings& settings, std::vector<std::uint8_t>& dialogSetupData,
                    std::span<const std::uint8_t> fallback);
