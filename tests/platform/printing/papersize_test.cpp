/*
 * Checks how a paper's media name becomes the label shown to the user, and that the standard paper
 * list agrees with its lookup. A name that fits the expected pattern is split into name, size and
 * unit; any other text must come back unchanged, the empty one included.
 */
#include "platform/printing/drivers/papersize.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct LabelCase {
    const char* Media;
    const char* Label;
};

void PrintTo(const LabelCase& c, std::ostream* out)
{
    *out << '"' << c.Media << '"';
}

class MediaLabel : public ::testing::TestWithParam<LabelCase> {};

TEST_P(MediaLabel, ReadsTheNameOfTheMedia)
{
    EXPECT_EQ(LabelOfMediaName(GetParam().Media), GetParam().Label);
}

// The custom names carry their size twice and show it once, with no name before it. Only the jis_
// case keeps its prefix in the label, as "JIS B5".
INSTANTIATE_TEST_SUITE_P(
    Names, MediaLabel,
    ::testing::Values(LabelCase{"iso_a4_210x297mm", "A4 (210 × 297 mm)"},
                      LabelCase{"na_letter_8.5x11in", "Letter (8.5 × 11 in)"},
                      LabelCase{"na_letter_8.5x11in_borderless", "Letter (8.5 × 11 in), borderless"},
                      LabelCase{"na_govt-letter_8x10in", "Govt-letter (8 × 10 in)"},
                      LabelCase{"jis_b5_182x257mm", "JIS B5 (182 × 257 mm)"},
                      LabelCase{"custom_182.74x256.47mm_182.74x256.47mm", "182.74 × 256.47 mm"},
                      LabelCase{"custom_16x20in_16x20in_borderless", "16 × 20 in, borderless"},
                      // Names of another form are shown as they are.
                      LabelCase{"Letter", "Letter"}, LabelCase{"iso_a4", "iso_a4"},
                      LabelCase{"iso_a4_210by297mm", "iso_a4_210by297mm"}, LabelCase{"na_x_x11in", "na_x_x11in"},
                      LabelCase{"", ""}));

TEST(StandardPapers, EveryPaperIsFoundByItsMediaName)
{
    for (const PaperSize& paper : StandardPapers()) {
        // Compares addresses, not contents: the lookup must point into the list itself, and two
        // papers sharing a media name would fail here for the second one.
        EXPECT_EQ(FindPaper(StandardPapers(), paper.Media), &paper);
        // Sizes are stored upright, so landscape has to come from the orientation and not from the
        // paper.
        EXPECT_LE(paper.Width, paper.Height) << paper.Media;
    }
    EXPECT_EQ(FindPaper(StandardPapers(), "no_such_paper"), nullptr);
    const PaperSize& byDefault = DefaultStandardPaper();
    EXPECT_TRUE(byDefault.Media == "na_letter_8.5x11in" || byDefault.Media == "iso_a4_210x297mm");
}

} // namespace
