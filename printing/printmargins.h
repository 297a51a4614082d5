#pragma once

// The arithmetic of the print dialog's margins and paper size, as plain
// functions of the page's measurements: reading a typed margin, the two-decimal
// text of a margin, the printer's default margins, switching a margin between
// inches and centimetres, the paper-size text and the message that says why a
// set of margins cannot be printed.
//
// What a margin is, its unit and its sides are app/margins.h's. Nothing here
// reads the printer, the settings or a window; the print dialog hands in what
// the last measurement of the printer found and shows what comes back.

#include "app/margins.h"
#include "printing/pagemeasures.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A typed margin: digits with at most one decimal point (a second point changes
// nothing), in units; an empty text is 0. Anything else, a space or a sign
// included, is invalid, and so is a number too large for a margin count. Digits
// after the second decimal place are taken exactly as far as a count can hold
// them, truncated; they are ignored after the ninth place.
std::optional<std::int32_t> ParseMargin(std::string_view text);

// The margin's text with two decimals, truncated: 31750 shows as 1.25.
std::string MarginText(std::int32_t margin);

// The printer's default margin on a side: its minimum margin there (pixels at
// resolution pixels per inch) in the unit, plus one hundredth, so that the
// two-decimal text of a default is never below the printer's minimum.
std::int32_t DefaultMargin(std::int16_t minimumMargin, std::int16_t resolution, MarginUnits units);
// The same for side i (0..3) of page.
std::int32_t DefaultMargin(int side, MarginUnits units, const PageMeasures& page);

// A margin given in the other unit, in units: to inches from centimetres or to
// centimetres from inches, rounded to the nearest count. A margin in inches
// comes back unchanged from centimetres: 25400 inches are 64516 centimetres and
// back 25400.
std::int32_t ConvertMargin(std::int32_t margin, MarginUnits to);

// Appends a non-negative count of thousandths of a unit with two decimals,
// rounded to hundredths: 8500 appends 8.50, 21590 appends 21.59.
void FormatThousandths(std::int32_t thousandths, std::string& text);

// The paper size of page in the unit, with its orientation:
// "8.50 × 11.00 inches (portrait)."
std::string PaperSizeText(const PageMeasures& page, MarginUnits units);

// Why margins that are p pixels wide (left, right, top, bottom) cannot be
// printed on page, or an empty text when they can. A margin below the
// printer's minimum is told first, the lowest side winning; then the width,
// and only when the width leaves room the height.
std::string MarginsFitMessage(const std::array<std::int16_t, MarginSideCount>& p, MarginUnits units,
                              const PageMeasures& page);
