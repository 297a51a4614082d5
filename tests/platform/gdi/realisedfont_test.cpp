#include "platform/gdi/realisedfont.h"

#include "tests/support/recordingcontext.h"

#include <QFontInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// A width of 0 leaves the face at its natural width.
LogFont SwissFont(int height, int width = 0)
{
    LogFont description;
    description.Height = height;
    description.Width = width;
    description.PitchAndFamily = FF_SWISS;
    return description;
}

// The heights the chart and the printed page ask for: day and month fonts of a
// screen chart, and title, legend and footer fonts of a 300 dpi page.
TEST(RealiseFont, CellHeightIsTheAskedHeight)
{
    for (int dpi : {96, 300}) {
        for (int height : {7, 8, 9, 10, 11, 13, 16, 20, 23, 25, 36, 48, 60, 108}) {
            for (std::uint8_t family : {FF_SWISS, FF_ROMAN, FF_MODERN}) {
                LogFont description = SwissFont(height);
                description.PitchAndFamily = family;
                auto font = RealiseFont(CreateFontIndirect(description), dpi, dpi);
                const TextMetrics& m = font->Metrics;
                EXPECT_EQ(m.tmHeight, height) << "dpi " << dpi << " family " << int(family);
                EXPECT_EQ(m.tmAscent + m.tmDescent, m.tmHeight);
                EXPECT_GT(m.tmAscent, m.tmDescent);
                // The pixel size of the face is the character height, and the internal leading is
                // what the cell has beyond it.
                EXPECT_EQ(m.tmInternalLeading, m.tmHeight - font->Face.pixelSize());
                EXPECT_GE(m.tmInternalLeading, 0);
                // The next larger pixel size would overflow the cell.
                QFont larger = font->Face;
                // The face was copied into larger, so the shared realisation keeps its own size.
                larger.setPixelSize(font->Face.pixelSize() + 1);
                // QFontMetrics takes the font as it is when constructed, so the new size has to be
                // set first.
                QFontMetrics largerMeasure(larger);
                EXPECT_GT(largerMeasure.ascent() + largerMeasure.descent(), height) << height;
            }
        }
    }
}

int ToolkitCell(QFont face, int pixelSize)
{
    face.setPixelSize(pixelSize);
    const QFontMetrics measure(face);
    return measure.ascent() + measure.descent();
}

// Every cell of every face, weight and slant, up to the largest a page asks
// for: the pixel size realised is the largest whose cell, as the toolkit
// measures it, fits the asked height, including at the few sizes where the
// toolkit's cell is a pixel higher than the font's proportions give.
TEST(RealiseFont, EveryCellGetsTheLargestPixelSizeThatFits)
{
    for (std::uint8_t family : {FF_SWISS, FF_ROMAN, FF_MODERN}) {
        for (int weight : {FW_NORMAL, FW_BOLD}) {
            for (bool italic : {false, true}) {
                for (int height = 1; height <= 320; ++height) {
                    LogFont description = SwissFont(height);
                    description.PitchAndFamily = family;
                    description.Weight = weight;
                    description.Italic = italic;
                    const auto font = RealiseFont(CreateFontIndirect(description), 96, 96);
                    const int size = font->Face.pixelSize();
                    SCOPED_TRACE(testing::Message() << "family " << int(family) << " weight " << weight << " italic "
                                                    << italic << " height " << height << " size " << size);
                    EXPECT_TRUE(size == 1 || ToolkitCell(font->Face, size) <= height);
                    EXPECT_GT(ToolkitCell(font->Face, size + 1), height);
                }
            }
        }
    }
}

int ToolkitAverageWidth(QFont face, int stretch)
{
    face.setStretch(stretch);
    return QFontMetrics(face).averageCharWidth();
}

// The stretch a width asks of a face at its pixel size, every width tried
// measured by the toolkit: the proportional guess, then a step at a time (about
// a tenth of a pixel of width) up and then down while the width comes closer.
int ToolkitStretchFor(const QFont& face, int width)
{
    const int natural = std::max(1, QFontMetrics(face).averageCharWidth());
    if (natural == width)
        return 100;
    int stretch = std::clamp((200 * width + natural) / (2 * natural), 1, 4000);
    int error = std::abs(ToolkitAverageWidth(face, stretch) - width);
    const int step = std::max(1, 10 / natural);
    for (int direction : {1, -1}) {
        for (int tries = 0; tries < 20 && error > 0; ++tries) {
            const int next = std::clamp(stretch + direction * step, 1, 4000);
            const int nextError = std::abs(ToolkitAverageWidth(face, next) - width);
            if (next == stretch || nextError >= error)
                break;
            stretch = next;
            error = nextError;
        }
    }
    return stretch;
}

// Cells with widths, as the chart's fonts ask them (a third of the height) and
// narrower and wider ones, for every face, weight and slant: the pixel size is
// still the largest whose cell fits, and the stretch is the one the toolkit's
// own widths lead to.
TEST(RealiseFont, EveryWidthGetsTheStretchTheToolkitsWidthsChoose)
{
    for (std::uint8_t family : {FF_SWISS, FF_ROMAN, FF_MODERN}) {
        for (int weight : {FW_NORMAL, FW_BOLD}) {
            for (bool italic : {false, true}) {
                for (int height = 1; height <= 320; height += height < 48 ? 1 : 11) {
                    for (int width : {height / 3, height / 5 + 1, 2 * height + 1}) {
                        if (width <= 0)
                            continue;
                        LogFont description = SwissFont(height, width);
                        description.PitchAndFamily = family;
                        description.Weight = weight;
                        description.Italic = italic;
                        const auto font = RealiseFont(CreateFontIndirect(description), 96, 96);
                        const int size = font->Face.pixelSize();
                        SCOPED_TRACE(testing::Message() << "family " << int(family) << " weight " << weight
                                                        << " italic " << italic << " height " << height << " width "
                                                        << width << " size " << size);
                        EXPECT_TRUE(size == 1 || ToolkitCell(font->Face, size) <= height);
                        EXPECT_GT(ToolkitCell(font->Face, size + 1), height);
                        QFont natural = font->Face;
                        natural.setStretch(QFont::AnyStretch);
                        EXPECT_EQ(font->Face.stretch(), ToolkitStretchFor(natural, width));
                        EXPECT_EQ(font->Metrics.tmAveCharWidth, ToolkitAverageWidth(natural, font->Face.stretch()));
                    }
                }
            }
        }
    }
}

TEST(RealiseFont, NegativeHeightIsTheCharacterHeight)
{
    for (int height : {8, 12, 23, 50}) {
        auto font = RealiseFont(CreateFontIndirect(SwissFont(-height)), 96, 96);
        // The height without the internal leading is the pixel size, so a height of -12 must give
        // a face of 12 pixels and a cell that may be taller.
        EXPECT_EQ(font->Metrics.tmHeight - font->Metrics.tmInternalLeading, height);
    }
}

TEST(RealiseFont, WidthIsApproachedByStretching)
{
    struct Case {
        int Height;
        int Width;
    };
    // The cases ask for narrow and for very wide letters, such as 20 wide at a height of 20. The
    // average width may be off by one pixel, but the cell height may not change.
    const Case cases[] = {{23, 7}, {8, 2}, {16, 5}, {48, 16}, {36, 12}, {20, 20}, {12, 3}};
    for (const Case& c : cases) {
        auto font = RealiseFont(CreateFontIndirect(SwissFont(c.Height, c.Width)), 96, 96);
        EXPECT_LE(std::abs(font->Metrics.tmAveCharWidth - c.Width), 1) << c.Height << "/" << c.Width;
        EXPECT_EQ(font->Metrics.tmHeight, c.Height);
    }
    // A narrower font writes a word narrower.
    auto narrow = RealiseFont(CreateFontIndirect(SwissFont(23, 5)), 96, 96);
    auto natural = RealiseFont(CreateFontIndirect(SwissFont(23, 0)), 96, 96);
    EXPECT_LT(narrow->TextExtent("Wednesday").cx, natural->TextExtent("Wednesday").cx);
}

TEST(RealiseFont, FacesFollowNamesAndFamilies)
{
    struct Case {
        const char* FaceName;
        std::uint8_t PitchAndFamily;
        const char* Expected;
    };
    // A known name decides by itself and its case does not matter. An empty or unknown name falls
    // back on the family, and a fixed pitch outweighs the family, as FIXED_PITCH with FF_SWISS
    // shows.
    const Case cases[] = {
        {"", FF_DONTCARE, "Liberation Sans"},
        {"", VARIABLE_PITCH | FF_SWISS, "Liberation Sans"},
        {"", FF_ROMAN, "Liberation Serif"},
        {"", FF_MODERN, "Liberation Mono"},
        {"", FIXED_PITCH | FF_SWISS, "Liberation Mono"},
        {"Helvetica", VARIABLE_PITCH | FF_SWISS, "Liberation Sans"},
        {"Arial", FF_DONTCARE, "Liberation Sans"},
        {"Times New Roman", FF_DONTCARE, "Liberation Serif"},
        {"times", FF_DONTCARE, "Liberation Serif"},
        {"Courier New", FF_DONTCARE, "Liberation Mono"},
        {"No Such Face At All", FF_ROMAN, "Liberation Serif"},
    };
    for (const Case& c : cases) {
        LogFont description = SwissFont(20);
        description.FaceName = c.FaceName;
        description.PitchAndFamily = c.PitchAndFamily;
        auto font = RealiseFont(CreateFontIndirect(description), 96, 96);
        // QFontInfo names the face that was really matched, while the QFont itself would only
        // repeat the one asked for.
        EXPECT_EQ(QFontInfo(font->Face).family().toStdString(), c.Expected) << c.FaceName << " " << int(c.PitchAndFamily);
    }
}

TEST(RealiseFont, SystemFontsScaleWithTheResolution)
{
    auto screen = RealiseFont(GetStockFont(StockObject::SystemFont), 96, 96);
    EXPECT_EQ(screen->Metrics.tmHeight, 16);
    EXPECT_EQ(screen->Face.weight(), QFont::Bold);
    EXPECT_EQ(QFontInfo(screen->Face).family().toStdString(), "Liberation Sans");

    auto page = RealiseFont(GetStockFont(StockObject::SystemFont), 300, 300);
    // The height grows with the resolution: 16 × 300 / 96 = 50.
    EXPECT_EQ(page->Metrics.tmHeight, 50);

    auto fixed = RealiseFont(GetStockFont(StockObject::SystemFixedFont), 96, 96);
    EXPECT_EQ(fixed->Metrics.tmHeight, 16);
    EXPECT_EQ(QFontInfo(fixed->Face).family().toStdString(), "Liberation Mono");
    // Average and widest character agree only if all characters are equally wide.
    EXPECT_EQ(fixed->Metrics.tmAveCharWidth, fixed->Metrics.tmMaxCharWidth);

    // A description of height 0 takes the system font's height.
    auto unsized = RealiseFont(CreateFontIndirect(SwissFont(0)), 300, 300);
    EXPECT_EQ(unsized->Metrics.tmHeight, 50);
}

TEST(RealiseFont, WeightAndStyles)
{
    LogFont description = SwissFont(20);
    // The weight has not been set yet, so this checks what a description gives by default.
    EXPECT_EQ(RealiseFont(CreateFontIndirect(description), 96, 96)->Face.weight(), QFont::Normal);
    description.Weight = FW_BOLD;
    description.Italic = true;
    description.Underline = true;
    auto font = RealiseFont(CreateFontIndirect(description), 96, 96);
    EXPECT_EQ(font->Face.weight(), QFont::Bold);
    EXPECT_TRUE(font->Face.italic());
    EXPECT_TRUE(font->Face.underline());
}

TEST(RealiseFont, AbsurdSizesAreLimited)
{
    auto huge = RealiseFont(CreateFontIndirect(SwissFont(1000000, 1000000)), 96, 96);
    // The exact limit is left open; the test only asks that it lies above 1000 and not beyond
    // 2000.
    EXPECT_LE(huge->Metrics.tmHeight, 2000);
    EXPECT_GT(huge->Metrics.tmHeight, 1000);
    auto tiny = RealiseFont(CreateFontIndirect(SwissFont(1, 1)), 96, 96);
    // A pixel size must be greater than 0 for QFont to accept it, even if the cell asked for is
    // only one pixel high.
    EXPECT_GE(tiny->Face.pixelSize(), 1);
}

TEST(RealiseFont, RealisationsAreShared)
{
    auto first = RealiseFont(CreateFontIndirect(SwissFont(23, 7)), 96, 96);
    auto second = RealiseFont(CreateFontIndirect(SwissFont(23, 7)), 96, 96);
    auto otherResolution = RealiseFont(CreateFontIndirect(SwissFont(23, 7)), 300, 300);
    // Both results are held at the same time, so equal addresses mean one shared object and not
    // memory used again. The resolution counts as part of the request, so the 300 dpi font is
    // another object.
    EXPECT_EQ(first.get(), second.get());
    EXPECT_NE(first.get(), otherResolution.get());
}

TEST(RealiseFont, ExtentIsTheAdvanceAndTheCell)
{
    auto font = RealiseFont(CreateFontIndirect(SwissFont(23)), 96, 96);
    const Size empty = font->TextExtent("");
    // An empty text has no advance but still the full height of the cell.
    EXPECT_EQ(empty.cx, 0);
    EXPECT_EQ(empty.cy, 23);
    const Size one = font->TextExtent("M");
    const Size three = font->TextExtent("MMM");
    // Advances are fractional inside the face; the rounded total may differ from
    // three rounded singles by a pixel.
    EXPECT_LE(std::abs(three.cx - 3 * one.cx), 1);
    EXPECT_GT(one.cx, 0);
    // UTF-8 text is measured as characters, not bytes: an a with diaeresis
    // advances as far as a plain a.
    EXPECT_EQ(font->TextExtent("\xC3\xA4").cx, font->TextExtent("a").cx);
}

} // namespace
