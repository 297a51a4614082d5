/*
 * Measures a font for a dialog's base units and scales dialog units to pixels with them, rounding
 * in integers throughout.
 */
#include "platform/dialog/dialogbaseunits.h"

#include <QFont>
#include <QFontMetrics>
#include <QString>

#include <cstdint>

namespace {

constexpr int LetterCount = 52;

} // namespace

DialogBaseUnits DialogBaseUnitsOf(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Adding half the divisor, 26, rounds to nearest: 340 pixels of letters give 366 / 52 = 7.
    return {(letters + LetterCount / 2) / LetterCount, metrics.height()};
}

int MulDiv(int value, int numerator, int denominator)
{
    if (denominator == 0)
        return 0;
    const std::int64_t product = static_cast<std::int64_t>(value) * numerator;
    const std::int64_t half = (denominator < 0 ? -denominator : denominator) / 2;
    const bool negative = (product < 0) != (denominator < 0);
    // Rounding works on the magnitude, so both signs behave alike: 5 × 6 / 4 gives (30 + 2) / 4 =
    // 8, and -5 × 6 / 4 gives -8.
    const std::int64_t magnitude = (product < 0 ? -product : product) + half;
    const std::int64_t quotient = magnitude / (denominator < 0 ? -denominator : denominator);
    return static_cast<int>(negative ? -quotient : quotient);
}

Rect MapDialogRect(const DialogRect& units, const DialogBaseUnits& base)
{
    const int left = MulDiv(units.Origin.x, base.CharWidth, 4);
    const int top = MulDiv(units.Origin.y, base.CharHeight, 8);
    return {left, top, left + MulDiv(units.Extent.cx, base.CharWidth, 4),
            top + MulDiv(units.Extent.cy, base.CharHeight, 8)};
}
