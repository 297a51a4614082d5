#include "resources/resourceimages.h"

#include "resources/toolbarbitmaps.h"

#include <QPixmap>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace {

const char* const BaseNames[] = {"PEOPLE", "VIEW", "INTERP", "PRINT", "HELP"};

constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Black = 0xFF000000;
constexpr QRgb LightGrey = 0xFFC0C0C0;
constexpr QRgb DarkGrey = 0xFF808080;

std::set<QRgb> ColoursOf(const QImage& image)
{
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    }
    return colours;
}

TEST(ToolBarBitmaps, EachButtonHasBothLooksInSixteenColours)
{
    for (const char* base : BaseNames) {
        SCOPED_TRACE(base);
        const QImage up = ResourceBitmap(std::string(base) + "UP");
        const QImage down = ResourceBitmap(std::string(base) + "DOWN");
        ASSERT_FALSE(up.isNull());
        ASSERT_FALSE(down.isNull());
        for (const QImage* image : {&up, &down}) {
            EXPECT_EQ(image->size(), QSize(52, 42));
            EXPECT_LE(image->colorCount(), 16);
            EXPECT_GT(image->colorCount(), 0);
        }
        EXPECT_NE(up, down);
        // Each button carries a picture and a word of its own on the grey face.
        EXPECT_GE(ColoursOf(up).size(), 5u);
    }
}

// The bitmaps the program shows at scale 1 are drawn at build time; they are the
// pixels and the colour table of the run-time drawing, in the same format.
TEST(ToolBarBitmaps, TheBitmapsDrawnAtBuildTimeAreTheRunTimeDrawings)
{
    const ToolBarPicture pictures[] = {ToolBarPicture::People, ToolBarPicture::View, ToolBarPicture::Interpret,
                                       ToolBarPicture::Print, ToolBarPicture::Help};
    for (int index = 0; index < 5; ++index) {
        for (const auto& [suffix, look] : {std::pair{"UP", ButtonLook::Up}, std::pair{"DOWN", ButtonLook::Down}}) {
            SCOPED_TRACE(std::string(BaseNames[index]) + suffix);
            const QImage shown = ResourceBitmap(std::string(BaseNames[index]) + suffix);
            const QImage drawn = DrawToolBarBitmap(pictures[index], look);
            EXPECT_EQ(shown.format(), drawn.format());
            EXPECT_EQ(shown.colorTable(), drawn.colorTable());
            EXPECT_EQ(shown, drawn);
        }
    }
}

TEST(ToolBarBitmaps, ButtonsDifferFromOneAnother)
{
    std::set<std::string> seen;
    for (const char* base : BaseNames) {
        const QImage up = ResourceBitmap(std::string(base) + "UP");
        const QByteArray bytes(reinterpret_cast<const char*>(up.constBits()), up.sizeInBytes());
        EXPECT_TRUE(seen.insert(bytes.toStdString()).second) << base;
    }
}

// A raised button is lit at the top left and shaded at the bottom right; a pressed
// one is shaded at the top left, and its picture sits further down and right.
TEST(ToolBarBitmaps, RaisedAndPressedEdges)
{
    for (const char* base : BaseNames) {
        SCOPED_TRACE(base);
        const QImage up = ResourceBitmap(std::string(base) + "UP");
        const QImage down = ResourceBitmap(std::string(base) + "DOWN");
        EXPECT_EQ(up.pixel(0, 0), Black);
        EXPECT_EQ(up.pixel(51, 41), Black);
        EXPECT_EQ(up.pixel(20, 1), White);
        EXPECT_EQ(up.pixel(1, 20), White);
        EXPECT_EQ(up.pixel(20, 40), DarkGrey);
        EXPECT_EQ(up.pixel(50, 20), DarkGrey);
        EXPECT_EQ(down.pixel(20, 1), DarkGrey);
        EXPECT_EQ(down.pixel(1, 20), DarkGrey);
        EXPECT_EQ(down.pixel(20, 40), LightGrey);
        EXPECT_EQ(down.pixel(50, 20), LightGrey);

        // The pressed content is the released one moved right and down.
        int moved = 0;
        int kept = 0;
        for (int y = 4; y < 38; ++y) {
            for (int x = 4; x < 47; ++x) {
                if (up.pixel(x, y) == LightGrey)
                    continue;
                (down.pixel(x + 2, y + 2) == up.pixel(x, y) ? moved : kept) += 1;
            }
        }
        EXPECT_GT(moved, 40);
        EXPECT_EQ(kept, 0);
    }
}

// For a screen of two device pixels per pixel a button is twice as large: its
// face and picture are the 16-colour bitmap in sharp blocks of 2 × 2, exactly its
// colours, and its word is drawn at the device's resolution, not doubled.
TEST(ToolBarBitmaps, AtScaleTwoThePictureIsInBlocksAndTheWordAtFullResolution)
{
    // The rows that the word of a released button may take in the bitmap, from
    // the tops of its tall letters to the foot of its descenders.
    constexpr int WordFirstRow = 28;
    constexpr int WordRows = 11;
    for (const char* base : BaseNames) {
        for (const char* look : {"UP", "DOWN"}) {
            const std::string name = std::string(base) + look;
            SCOPED_TRACE(name);
            const QImage small = ResourceBitmap(name).convertToFormat(QImage::Format_ARGB32);
            const QImage large = ResourceBitmap(name, 2).convertToFormat(QImage::Format_ARGB32);
            ASSERT_EQ(large.size(), QSize(104, 84));
            EXPECT_EQ(large.devicePixelRatio(), 2.0);
            const int shift = std::string(look) == "DOWN" ? 2 : 0;
            int differing = 0;
            int blocksWithDetail = 0;
            for (int y = 0; y < 42; ++y) {
                for (int x = 0; x < 52; ++x) {
                    const QRgb block[] = {large.pixel(2 * x, 2 * y), large.pixel(2 * x + 1, 2 * y),
                                          large.pixel(2 * x, 2 * y + 1), large.pixel(2 * x + 1, 2 * y + 1)};
                    const bool inWord = y >= WordFirstRow + shift && y < WordFirstRow + shift + WordRows && x > 2 && x < 49;
                    if (inWord) {
                        blocksWithDetail += (block[0] != block[1] || block[0] != block[2] || block[0] != block[3]) ? 1 : 0;
                        continue;
                    }
                    for (const QRgb pixel : block)
                        differing += pixel == small.pixel(x, y) ? 0 : 1;
                }
            }
            EXPECT_EQ(differing, 0);
            EXPECT_GT(blocksWithDetail, 10);
        }
    }
    EXPECT_TRUE(ResourceBitmap("HELPUP", 1) == ResourceBitmap("HELPUP"));
}

TEST(ResourceImages, UnknownNamesGiveNothing)
{
    for (const char* name : {"", "PEOPLE", "peopleup", "PEOPLEUP ", "ICON1", "TITLE1"})
        EXPECT_TRUE(ResourceBitmap(name).isNull()) << '"' << name << '"';
    for (const char* name : {"", "ICON2", "icon1", "PEOPLEUP"})
        EXPECT_TRUE(ResourceIcon(name).isNull()) << '"' << name << '"';
}

bool HasPaintedPixels(const QImage& image)
{
    for (const QRgb colour : ColoursOf(image)) {
        if (qAlpha(colour) > 0)
            return true;
    }
    return false;
}

TEST(ResourceImages, IconsComeInSmallAndLargeSizes)
{
    for (const char* name : {"ICON1", "ICON3"}) {
        SCOPED_TRACE(name);
        const QIcon icon = ResourceIcon(name);
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}}));
        for (const int size : {32, 64, 256}) {
            const QImage image = icon.pixmap(size, size).toImage();
            EXPECT_EQ(image.size(), QSize(size, size));
            EXPECT_TRUE(HasPaintedPixels(image));
        }
    }
}

// ICON3 is a yellow circle: its centre column is black (the mark) over yellow,
// its corners transparent.
TEST(ResourceImages, ExclamationIconIsAMarkInAYellowCircle)
{
    const QImage image = ResourceIcon("ICON3").pixmap(64, 64).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(image.pixel(1, 1)), 0);
    const QColor disc = QColor::fromRgba(image.pixel(16, 32));
    EXPECT_GT(disc.red(), 200);
    EXPECT_GT(disc.green(), 150);
    EXPECT_LT(disc.blue(), 100);
    const QColor mark = QColor::fromRgba(image.pixel(32, 24));
    EXPECT_LT(mark.lightness(), 40);
}

} // namespace
