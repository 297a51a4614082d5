// The print margin arithmetic: reading typed margins, their two-decimal texts,
// the printer's default margins, the unit switch, the paper-size text and the
// messages that refuse margins the page cannot take.

#include "printing/printmargins.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>
#include <string>

namespace {

// US letter at 300 pixels per inch, printable 75 pixels in from the left and
// right, 50 from the top and 100 from the bottom.
constexpr PageMeasures Letter300 = {300, 300, 2550, 3300, 75, 50, {75, 75, 50, 100}};

// One typed text and the count it must read as. Counts are in 1/25400 of the margin's unit, so
// "0.5" is 0.5 × 25400 = 12700. An empty optional means the text is refused, which differs from
// the 0 that "" and "." give.
struct ParseCase {
    const char* Text;
    std::optional<std::int32_t> Expected;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ParseCase. The quotes make a leading or trailing space visible in a failure, as in "0.5 ".
void PrintTo(const ParseCase& c, std::ostream* out)
{
    *out << '"' << c.Text << '"';
}

class ParseMarginCases : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseMarginCases, ReadsDigitsAndOnePointOnly)
{
    EXPECT_EQ(ParseMargin(GetParam().Text), GetParam().Expected);
}

// The refused large values are picked to look harmless once wrapped. "169093.5" makes 4294974900,
// which would be 7604 in 32 bits, and "18446744073709551617" is 2^64 + 1, which would read as 1 in
// 64 bits. 84546 × 25400 = 2147468400 still fits an int32, while 84547 × 25400 = 2147493800 does
// not. The last case shows that the limit is on the value and not on the number of digits.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseMarginCases,
    testing::Values(ParseCase{"2", 50800}, ParseCase{"0.5", 12700}, ParseCase{"1.25", 31750}, ParseCase{"", 0},
                    ParseCase{".", 0}, ParseCase{".5", 12700}, ParseCase{"3.", 76200}, ParseCase{"0.26", 6604},
                    ParseCase{"100", 2540000}, ParseCase{"100.01", 2540254},
                    // A second point changes nothing.
                    ParseCase{"1.2.5", 31750},
                    // A third decimal is taken exactly, truncated to a whole count.
                    ParseCase{"0.125", 3175}, ParseCase{"0.001", 25}, ParseCase{"0.0000000001", 0},
                    ParseCase{"0.5 ", std::nullopt}, ParseCase{" 0.5", std::nullopt}, ParseCase{"-1", std::nullopt},
                    ParseCase{"+1", std::nullopt}, ParseCase{"1,5", std::nullopt}, ParseCase{"1e2", std::nullopt},
                    // The largest count is 84546.40... units; anything beyond is
                    // refused, never wrapped into range.
                    ParseCase{"84546", 84546 * 25400}, ParseCase{"84547", std::nullopt},
                    ParseCase{"169093.5", std::nullopt}, ParseCase{"4294967296", std::nullopt},
                    ParseCase{"18446744073709551617", std::nullopt},
                    ParseCase{"000000000000000000000000001.5", 38100}));

// A stored count and its text. One hundredth is 254 counts and the rest is dropped: 25399 is 99
// whole hundredths and 253 over, so it shows "0.99" and not "1.00".
struct TextCase {
    std::int32_t Margin;
    const char* Text;
};

class MarginTexts : public testing::TestWithParam<TextCase> {};

TEST_P(MarginTexts, ShowTwoDecimalsTruncated)
{
    EXPECT_EQ(MarginText(GetParam().Margin), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(Margins, MarginTexts,
                         testing::Values(TextCase{31750, "1.25"}, TextCase{6604, "0.26"}, TextCase{0, "0.00"},
                                         TextCase{253, "0.00"}, TextCase{254, "0.01"}, TextCase{25399, "0.99"},
                                         TextCase{2540000, "100.00"}, TextCase{64516, "2.54"},
                                         TextCase{16383, "0.64"}));

// Whole hundredths lose nothing to the truncation in MarginText, so text and count must agree
// exactly: 125 × 254 = 31750 shows "1.25", which reads as 31750 again. A margin shown in the
// dialog and read back unchanged therefore does not drift.
TEST(MarginTextsRoundTrip, EveryHundredthReadsBackToItself)
{
    for (std::int32_t hundredths = 0; hundredths <= 10000; ++hundredths) {
        const std::int32_t margin = hundredths * MarginHundredth;
        // ASSERT stops at the first mismatch, so a broken conversion reports one value and not
        // thousands.
        ASSERT_EQ(ParseMargin(MarginText(margin)), margin) << hundredths;
    }
}

struct DefaultCase {
    // The unprintable edge in pixels, which becomes a length only when divided by Resolution, in
    // pixels per inch.
    std::int16_t Minimum;
    std::int16_t Resolution;
    MarginUnits Units;
    std::int32_t Expected;
    // The text of the same margin. The sum need not be a whole hundredth: 2370 shows "0.09", since
    // 9 × 254 = 2286 and 84 is dropped.
    const char* Text;
};

class DefaultMargins : public testing::TestWithParam<DefaultCase> {};

TEST_P(DefaultMargins, AreThePrinterMinimumAndOneHundredth)
{
    const DefaultCase& c = GetParam();
    const std::int32_t margin = DefaultMargin(c.Minimum, c.Resolution, c.Units);
    EXPECT_EQ(margin, c.Expected);
    EXPECT_EQ(MarginText(margin), c.Text);
}

// The result is the minimum in the chosen unit plus 254. For 75 pixels at 300 that is 6350 + 254 =
// 6604 in inches, and 6350 × 2.54 + 254 = 16383 in centimetres, so the added hundredth is one of
// the chosen unit. Fractions are cut: 50 × 25400 / 600 = 2116.67 gives 2116 + 254 = 2370. The
// largest case, 32767 × 64516 + 254 = 2113996026, stays just inside an int32.
INSTANTIATE_TEST_SUITE_P(
    Printers, DefaultMargins,
    testing::Values(DefaultCase{75, 300, MarginUnits::Inches, 6604, "0.26"},
                    DefaultCase{75, 300, MarginUnits::Centimetres, 16383, "0.64"},
                    DefaultCase{0, 300, MarginUnits::Inches, 254, "0.01"},
                    DefaultCase{50, 600, MarginUnits::Inches, 2370, "0.09"},
                    // The largest minimum a page can have does not overflow.
                    DefaultCase{32767, 1, MarginUnits::Centimetres, 2113996026, "83228.19"},
                    // A page that was never measured has no resolution to divide by.
                    DefaultCase{75, 0, MarginUnits::Inches, 254, "0.01"}));

// The two resolutions differ so that a mixed-up axis shows. The right side is 30 / 300 of an inch,
// or 2540 counts; with the vertical 150 it would be 5080. Sides are numbered left, right, top,
// bottom, the same order as the array of minimums.
TEST(DefaultMarginSides, UseTheHorizontalResolutionAcrossAndTheVerticalDown)
{
    const PageMeasures page = {300, 150, 2550, 1650, 75, 75, {75, 30, 75, 15}};
    EXPECT_EQ(DefaultMargin(0, MarginUnits::Inches, page), 6604);
    EXPECT_EQ(DefaultMargin(1, MarginUnits::Inches, page), 2540 + 254);
    EXPECT_EQ(DefaultMargin(2, MarginUnits::Inches, page), 12700 + 254);
    EXPECT_EQ(DefaultMargin(3, MarginUnits::Inches, page), 2540 + 254);
}

// The count per unit is 25400 in both units, so switching multiplies or divides the count itself
// by 2.54.
TEST(UnitSwitch, OneInchIsTwoPointFiveFourCentimetresAndBack)
{
    EXPECT_EQ(ConvertMargin(25400, MarginUnits::Centimetres), 64516);
    EXPECT_EQ(ConvertMargin(64516, MarginUnits::Inches), 25400);
    EXPECT_EQ(ConvertMargin(2540000, MarginUnits::Centimetres), 6451600);
    EXPECT_EQ(ConvertMargin(0, MarginUnits::Inches), 0);
}

// This holds only if the conversion rounds somewhere. One hundredth of an inch is 254 × 2.54 =
// 645.16 counts, kept as 645; going back, 645 / 2.54 = 253.94, which truncation would make 253 and
// MarginText would then show as "0.00".
TEST(UnitSwitch, EveryHundredthOfAnInchComesBackFromCentimetres)
{
    for (std::int32_t hundredths = 0; hundredths <= 10000; ++hundredths) {
        const std::int32_t inches = hundredths * MarginHundredth;
        ASSERT_EQ(ConvertMargin(ConvertMargin(inches, MarginUnits::Centimetres), MarginUnits::Inches), inches)
            << hundredths;
    }
}

// A value in thousandths and its text in hundredths. Unlike MarginText this rounds, with halves
// going up: 165 gives "0.17" and 164 gives "0.16".
struct ThousandthsCase {
    std::int32_t Value;
    const char* Text;
};

class Thousandths : public testing::TestWithParam<ThousandthsCase> {};

TEST_P(Thousandths, AppendRoundedToHundredths)
{
    // The text starts non-empty to prove that FormatThousandths appends and keeps what is already
    // there.
    std::string text = "w=";
    FormatThousandths(GetParam().Value, text);
    EXPECT_EQ(text, std::string("w=") + GetParam().Text);
}

// 995 checks the carry into the whole part: it rounds to 100 hundredths and must show "1.00".
INSTANTIATE_TEST_SUITE_P(Values, Thousandths,
                         testing::Values(ThousandthsCase{8500, "8.50"}, ThousandthsCase{21590, "21.59"},
                                         ThousandthsCase{166, "0.17"}, ThousandthsCase{165, "0.17"},
                                         ThousandthsCase{164, "0.16"}, ThousandthsCase{995, "1.00"},
                                         ThousandthsCase{0, "0.00"}, ThousandthsCase{250, "0.25"}));

// The page size in pixels, measured at 300 per inch on both axes: 2550 / 300 = 8.50 inches, or
// 21.59 cm.
struct PaperCase {
    std::int16_t Width;
    std::int16_t Height;
    MarginUnits Units;
    const char* Text;
};

class PaperSizes : public testing::TestWithParam<PaperCase> {};

TEST_P(PaperSizes, NameTheSizeAndOrientation)
{
    const PaperCase& c = GetParam();
    const PageMeasures page = {300, 300, c.Width, c.Height, 0, 0, {}};
    EXPECT_EQ(PaperSizeText(page, c.Units), c.Text);
}

// Orientation comes from comparing width with height. A square page counts as portrait, so only a
// width greater than the height is landscape.
INSTANTIATE_TEST_SUITE_P(
    Pages, PaperSizes,
    testing::Values(PaperCase{2550, 3300, MarginUnits::Inches, "8.50 × 11.00 inches (portrait)."},
                    PaperCase{2550, 3300, MarginUnits::Centimetres, "21.59 × 27.94 cm (portrait)."},
                    PaperCase{3300, 2550, MarginUnits::Inches, "11.00 × 8.50 inches (landscape)."},
                    PaperCase{3000, 3000, MarginUnits::Inches, "10.00 × 10.00 inches (portrait)."}));

// All measures are zero here, the resolutions too, so the size has to come out as zero without a
// division by them.
TEST(PaperSizes, AnUnmeasuredPageHasNoSize)
{
    EXPECT_EQ(PaperSizeText(PageMeasures{}, MarginUnits::Inches), "0.00 × 0.00 inches (portrait).");
}

// The minimum-margin message for a side, as the dialog shows it on Letter300.
std::string MinimumMessage(const std::string& side, const std::string& unit, const std::string& l,
                           const std::string& t, const std::string& r, const std::string& b)
{
    // The unit carries its own trailing tab, which lines up the two columns of the message. The
    // arguments follow the reading order left, top, right, bottom, not the left, right, top,
    // bottom of the margin array.
    return "The " + side +
           " margin is smaller than the minimum printer margin set by the driver. You can correct this by choosing a "
           "larger margin. The printer margins are:\r\n\r\n\tLeft =\t" +
           l + unit + "Top =\t" + t + unit + "\r\n\tRight =\t" + r + unit + "Bottom =\t" + b + unit;
}

// Margins in pixels, ordered left, right, top, bottom, and the message they must bring. An empty
// Expected means that the margins fit.
struct FitCase {
    const char* Name;
    std::array<std::int16_t, 4> Pixels;
    MarginUnits Units;
    std::string Expected;
};

void PrintTo(const FitCase& c, std::ostream* out)
{
    *out << c.Name;
}

class MarginsFit : public testing::TestWithParam<FitCase> {};

TEST_P(MarginsFit, TellTheFirstReasonTheMarginsCannotBePrinted)
{
    const FitCase& c = GetParam();
    EXPECT_EQ(MarginsFitMessage(c.Pixels, c.Units, Letter300), c.Expected);
}

// The shared tail of the width and height messages. It begins with a space because it is joined
// directly to "right" or "bottom".
const std::string Ending = " margin has left no space for printing. \r\nCorrect this using 'Setup printer...' and/or "
                           "margin adjustments.";

// The minimums are checked first, in the order left, right, top, bottom, then the width, then the
// height; cases with two faults pin that order. A margin equal to its minimum passes. Margins that
// use up the paper do not: 1275 + 1275 = 2550 leaves nothing, while 1275 + 1274 leaves one pixel
// and is accepted. The minimums in the message are rounded without the extra hundredth: 50 / 300
// shows "0.17". The names become test names, so they must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Margins, MarginsFit,
    testing::Values(
        FitCase{"AllAtTheirMinimum", {75, 75, 50, 100}, MarginUnits::Inches, ""},
        FitCase{"LeftBeforeBottom",
                {74, 75, 50, 99},
                MarginUnits::Inches,
                MinimumMessage("Left", "\"\t", "0.25", "0.17", "0.25", "0.33")},
        FitCase{"RightBeforeTop",
                {75, 10, 10, 100},
                MarginUnits::Inches,
                MinimumMessage("Right", "\"\t", "0.25", "0.17", "0.25", "0.33")},
        FitCase{"BottomInCentimetres",
                {75, 75, 50, 0},
                MarginUnits::Centimetres,
                MinimumMessage("Bottom", " cm\t", "0.64", "0.42", "0.64", "0.85")},
        FitCase{"WidthFilled", {1275, 1275, 50, 100}, MarginUnits::Inches,
                "The combination of paper width, left margin and right" + Ending},
        FitCase{"WidthBeforeHeight", {1275, 1275, 1650, 1650}, MarginUnits::Inches,
                "The combination of paper width, left margin and right" + Ending},
        FitCase{"WidthOneShort", {1275, 1274, 50, 100}, MarginUnits::Inches, ""},
        FitCase{"HeightFilled", {75, 75, 1650, 1650}, MarginUnits::Inches,
                "The combination of paper height, top margin and bottom" + Ending},
        // A minimum below its side comes before any room on the paper.
        FitCase{"MinimumBeforeWidth",
                {3000, 3000, 50, 99},
                MarginUnits::Inches,
                MinimumMessage("Bottom", "\"\t", "0.25", "0.17", "0.25", "0.33")}),
    [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.Name); });

} // namespace
