#include "printing/printmargins.h"

#include <algorithm>
#include <limits>

namespace {

// Decimals beyond this many cannot move a margin by a whole count in any text
// a user types, and a longer fraction would not fit the arithmetic.
constexpr int MostDecimals = 9;

std::int32_t ToCount(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// Pixels at resolution pixels per inch as thousandths of the unit: 1000 per inch
// or 2540 per inch for centimetres. A page not measured yet has no resolution
// and so no size.
std::int32_t PixelsToThousandths(std::int16_t pixels, std::int16_t resolution, MarginUnits units)
{
    if (resolution <= 0)
        return 0;
    const std::int64_t perInch = units == MarginUnits::Inches ? 1000 : 2540;
    return ToCount(pixels * perInch / resolution);
}

std::string FormattedThousandths(std::int32_t thousandths)
{
    std::string text;
    FormatThousandths(thousandths, text);
    return text;
}

} // namespace

std::optional<std::int32_t> ParseMargin(std::string_view text)
{
    // The whole units and the fraction are gathered apart, so that any number of
    // digits can be read without the count wrapping round.
    constexpr std::int64_t TooManyUnits = std::numeric_limits<std::int32_t>::max() / MarginUnit + 1;
    std::int64_t units = 0;
    std::int64_t fraction = 0;
    std::int64_t fractionScale = 1;
    int decimals = 0;
    bool point = false;
    for (const char c : text) {
        if (c == '.') {
            point = true;
            continue;
        }
        if (c < '0' || c > '9')
            return std::nullopt;
        const int digit = c - '0';
        if (!point) {
            units = std::min(units * 10 + digit, TooManyUnits);
        } else if (decimals < MostDecimals) {
            fraction = fraction * 10 + digit;
            fractionScale *= 10;
            ++decimals;
        }
    }
    const std::int64_t value = units * MarginUnit + fraction * MarginUnit / fractionScale;
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::string MarginText(std::int32_t margin)
{
    // A margin is never negative once it has been read; the sign is kept for a
    // default made from a nonsensical printing offset, so that its text still
    // reads as a number.
    const std::int64_t magnitude = margin < 0 ? -static_cast<std::int64_t>(margin) : margin;
    std::string text = margin < 0 ? "-" : "";
    text += std::to_string(magnitude / MarginUnit);
    text += '.';
    text += static_cast<char>('0' + (magnitude % MarginUnit) / (MarginUnit / 10));
    text += static_cast<char>('0' + (magnitude % (MarginUnit / 10)) / MarginHundredth);
    return text;
}

std::int32_t DefaultMargin(std::int16_t minimumMargin, std::int16_t resolution, MarginUnits units)
{
    if (resolution <= 0)
        return MarginHundredth;
    const std::int64_t perInch = units == MarginUnits::Inches ? MarginUnit : std::int64_t{254} * 254;
    return ToCount(minimumMargin * perInch / resolution + MarginHundredth);
}

std::int32_t DefaultMargin(int side, MarginUnits units, const PageMeasures& page)
{
    const bool across = side == LeftMargin || side == RightMargin;
    return DefaultMargin(page.MinimumMargins[side],
                         across ? page.PixelsPerInchX : page.PixelsPerInchY, units);
}

std::int32_t ConvertMargin(std::int32_t margin, MarginUnits to)
{
    // Rounded to the nearest count both ways, so that switching the unit there
    // and back gives every margin of whole hundredths of an inch back unchanged;
    // truncating would lose a count each way and turn a default of 0.26 inch
    // into 0.25, below the printer's minimum.
    const std::int64_t m = margin;
    const std::int64_t sign = m < 0 ? -1 : 1;
    const std::int64_t magnitude = m * sign;
    if (to == MarginUnits::Inches)
        return ToCount(sign * ((magnitude * 100 + 127) / 254));
    return ToCount(sign * ((magnitude * 254 + 50) / 100));
}

void FormatThousandths(std::int32_t thousandths, std::string& text)
{
    std::int64_t v = thousandths;
    if (v < 0) {
        text += '-';
        v = -v;
    }
    if (v % 10 >= 5)
        v += 10;
    text += std::to_string(v / 1000);
    text += '.';
    text += static_cast<char>('0' + (v % 1000) / 100);
    text += static_cast<char>('0' + (v % 100) / 10);
}

std::string PaperSizeText(const PageMeasures& page, MarginUnits units)
{
    const std::int32_t w = PixelsToThousandths(page.PhysicalWidth, page.PixelsPerInchX, units);
    const std::int32_t h = PixelsToThousandths(page.PhysicalHeight, page.PixelsPerInchY, units);
    std::string text;
    FormatThousandths(w, text);
    text += " × ";
    FormatThousandths(h, text);
    text += units == MarginUnits::Inches ? " inches" : " cm";
    text += h < w ? " (landscape)." : " (portrait).";
    return text;
}

std::string MarginsFitMessage(const std::array<std::int16_t, MarginSideCount>& p, MarginUnits units,
                              const PageMeasures& page)
{
    // The lowest side below its minimum is the one told: left before right,
    // right before top, top before bottom.
    for (int side = LeftMargin; side <= BottomMargin; ++side) {
        if (p[side] >= page.MinimumMargins[side])
            continue;
        const std::string unit = units == MarginUnits::Inches ? "\"\t" : " cm\t";
        const std::string left = FormattedThousandths(PixelsToThousandths(page.PrintingOffsetX, page.PixelsPerInchX, units));
        const std::string top = FormattedThousandths(PixelsToThousandths(page.PrintingOffsetY, page.PixelsPerInchY, units));
        const std::string right =
            FormattedThousandths(PixelsToThousandths(page.MinimumMargins[RightMargin], page.PixelsPerInchX, units));
        const std::string bottom =
            FormattedThousandths(PixelsToThousandths(page.MinimumMargins[BottomMargin], page.PixelsPerInchY, units));
        return "The " + std::string(MarginNames[side]) +
               " margin is smaller than the minimum printer margin set by the driver. You can correct this by "
               "choosing a larger margin. The printer margins are:\r\n\r\n" +
               "\t" + std::string(MarginNames[LeftMargin]) + " =\t" + left + unit +
               std::string(MarginNames[TopMargin]) + " =\t" + top + unit + "\r\n\t" +
               std::string(MarginNames[RightMargin]) + " =\t" + right + unit +
               std::string(MarginNames[BottomMargin]) + " =\t" + bottom + unit;
    }
    const std::string ending = " margin has left no space for printing. \r\nCorrect this using 'Setup printer...' "
                               "and/or margin adjustments.";
    if (p[LeftMargin] + p[RightMargin] >= page.PhysicalWidth)
        return "The combination of paper width, left margin and right" + ending;
    if (p[TopMargin] + p[BottomMargin] >= page.PhysicalHeight)
        return "The combination of paper height, top margin and bottom" + ending;
    return {};
}
