#include "platform/dialog/dialogbaseunits.h"

#include <QFont>
#include <QFontMetrics>
#include <gtest/gtest.h>

#include <string>

namespace {

struct MulDivCase {
    int Value;
    int Numerator;
    int Denominator;
    int Expected;
};

class MulDivRounding : public testing::TestWithParam<MulDivCase> {};

TEST_P(MulDivRounding, RoundsHalfAwayFromZero)
{
    const MulDivCase& c = GetParam();
    EXPECT_EQ(MulDiv(c.Value, c.Numerator, c.Denominator), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, MulDivRounding,
                         testing::Values(MulDivCase{39, 6, 4, 59},      // 58.5 rounds up
                                         MulDivCase{3, 13, 8, 5},       // 4.875
                                         MulDivCase{10, 13, 8, 16},     // 16.25
                                         MulDivCase{-39, 6, 4, -59},    // symmetric below zero
                                         MulDivCase{39, -6, 4, -59},
                                         MulDivCase{0, 7, 4, 0},
                                         MulDivCase{5, 7, 0, 0},        // no division by zero
                                         MulDivCase{2000000, 3000, 4, 1500000000}), // no overflow in between
                         [](const auto& info) { return "Row" + std::to_string(info.index); });

struct MappingCase {
    DialogRect Units;
    DialogBaseUnits Base;
    Rect Expected;
};

class DialogUnitMapping : public testing::TestWithParam<MappingCase> {};

TEST_P(DialogUnitMapping, QuarterWidthsAndEighthHeights)
{
    const MappingCase& c = GetParam();
    EXPECT_EQ(MapDialogRect(c.Units, c.Base), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DialogUnitMapping,
    testing::Values(
        // The People dialog's "Name" label with the classic 6 × 13 units.
        MappingCase{{8, 3, 39, 10}, {6, 13}, {12, 5, 12 + 59, 5 + 16}},
        // The same label at twice the font: every measure doubles (up to rounding).
        MappingCase{{8, 3, 39, 10}, {12, 26}, {24, 10, 24 + 117, 10 + 33}},
        // A 40 × 14 button is as wide wherever it stands: sizes are rounded on their own.
        MappingCase{{68, 51, 40, 14}, {7, 15}, {119, 96, 119 + 70, 96 + 26}},
        MappingCase{{69, 51, 40, 14}, {7, 15}, {121, 96, 121 + 70, 96 + 26}},
        MappingCase{{0, 0, 0, 0}, {6, 13}, {0, 0, 0, 0}}),
                         [](const auto& info) { return "Row" + std::to_string(info.index); });

// The base units are measured from the font: the letters' average advance and the
// cell height, so a larger font gives proportionally larger dialogs.
TEST(DialogBaseUnitsOf, MeasuresTheLettersAndTheCellOfTheFont)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(8);
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    const DialogBaseUnits small = DialogBaseUnitsOf(font);
    EXPECT_EQ(small.CharWidth, (letters + 26) / 52);
    EXPECT_EQ(small.CharHeight, metrics.ascent() + metrics.descent());

    font.setPointSize(16);
    const DialogBaseUnits large = DialogBaseUnitsOf(font);
    EXPECT_GE(large.CharWidth, 2 * small.CharWidth - 1);
    EXPECT_GE(large.CharHeight, 2 * small.CharHeight - 2);
}

} // namespace
