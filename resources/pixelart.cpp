/*
 * Turns strings into pixels in two ways: picture rows look each letter up in the palette, and text
 * looks each letter up in a glyph table. Both write through PutPixel, which drops whatever falls
 * outside the image. Measuring and drawing text advance by the same GlyphWidth plus one column, so
 * a caller can centre a word by its measured width. The palette and the glyph table never change
 * once built.
 */
#include "resources/pixelart.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

struct PaletteEntry {
    char Letter;
    QRgb Colour;
};

// Letters are case-sensitive: 'G' is green, 'g' light grey. The order here is also the order of
// the list PaletteColours returns, and so of a colour table made from it.
constexpr std::array<PaletteEntry, 16> Palette{{
    {'k', 0xFF000000}, {'m', 0xFF800000}, {'G', 0xFF008000}, {'o', 0xFF808000},
    {'n', 0xFF000080}, {'p', 0xFF800080}, {'t', 0xFF008080}, {'d', 0xFF808080},
    {'g', 0xFFC0C0C0}, {'r', 0xFFFF0000}, {'l', 0xFF00FF00}, {'y', 0xFFFFFF00},
    {'b', 0xFF0000FF}, {'f', 0xFFFF00FF}, {'c', 0xFF00FFFF}, {'w', 0xFFFFFFFF},
}};

// One letter of the font: its rows from the top of the line, '#' for ink. Rows
// left out at the bottom are blank; every row of a glyph has the same width.
struct Glyph {
    char Letter;
    std::vector<std::string_view> Rows;
};

// Built on the first call and kept, so the pointers GlyphOf hands out stay valid. Each glyph needs
// at least one row, because GlyphWidth measures the first.
const std::vector<Glyph>& Glyphs()
{
    static const std::vector<Glyph> glyphs{
        {'H', {"#..#", "#..#", "#..#", "####", "#..#", "#..#", "#..#"}},
        {'I', {"###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"}},
        {'P', {"###.", "#..#", "#..#", "###.", "#...", "#...", "#..."}},
        {'V', {"#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#..", "..#.."}},
        {'e', {"....", "....", ".##.", "#..#", "####", "#...", ".###"}},
        {'h', {"#...", "#...", "###.", "#..#", "#..#", "#..#", "#..#"}},
        {'i', {"#", ".", "#", "#", "#", "#", "#"}},
        {'l', {"#.", "#.", "#.", "#.", "#.", "#.", ".#"}},
        {'n', {"....", "....", "###.", "#..#", "#..#", "#..#", "#..#"}},
        {'o', {"....", "....", ".##.", "#..#", "#..#", "#..#", ".##."}},
        {'p', {"....", "....", "###.", "#..#", "#..#", "#..#", "###.", "#...", "#..."}},
        {'r', {"...", "...", "#.#", "##.", "#..", "#..", "#.."}},
        {'t', {"...", ".#.", "###", ".#.", ".#.", ".#.", "..#"}},
        {'w', {".....", ".....", "#...#", "#...#", "#.#.#", "#.#.#", ".#.#."}},
    };
    return glyphs;
}

const Glyph* GlyphOf(char letter)
{
    const auto& glyphs = Glyphs();
    const auto found = std::find_if(glyphs.begin(), glyphs.end(), [letter](const Glyph& g) { return g.Letter == letter; });
    return found == glyphs.end() ? nullptr : &*found;
}

// A letter the font lacks takes the width of a space.
constexpr int BlankWidth = 3;

int GlyphWidth(char letter)
{
    const Glyph* glyph = GlyphOf(letter);
    return glyph != nullptr ? static_cast<int>(glyph->Rows.front().size()) : BlankWidth;
}

void PutPixel(QImage& image, int x, int y, QRgb colour)
{
    // The image must hold direct colours: on an indexed image setPixel would take the value as a
    // table index.
    if (x >= 0 && y >= 0 && x < image.width() && y < image.height())
        image.setPixel(x, y, colour);
}

} // namespace

bool PaletteColour(char letter, QRgb& colour)
{
    for (const auto& entry : Palette) {
        if (entry.Letter == letter) {
            colour = entry.Colour;
            return true;
        }
    }
    // On a miss colour keeps the caller's value, so only the result tells whether it was set.
    return false;
}

QList<QRgb> PaletteColours()
{
    QList<QRgb> colours;
    for (const auto& entry : Palette)
        colours.append(entry.Colour);
    return colours;
}

void DrawPixelRows(QImage& image, int x, int y, std::initializer_list<std::string_view> rows)
{
    int row = y;
    for (const auto text : rows) {
        for (std::size_t column = 0; column < text.size(); ++column) {
            QRgb colour = 0;
            // A letter outside the palette leaves the pixel beneath as it was, so pictures can be
            // layered.
            if (PaletteColour(text[column], colour))
                PutPixel(image, x + static_cast<int>(column), row, colour);
        }
        ++row;
    }
}

int PixelTextWidth(std::string_view text)
{
    int width = 0;
    for (const char letter : text)
        width += GlyphWidth(letter) + 1;
    // The last letter has no gap after it: "Help" is 4 + 4 + 2 + 4 plus four gaps, 18, less one,
    // 17. Empty text would otherwise give -1.
    return text.empty() ? 0 : width - 1;
}

void DrawPixelText(QImage& image, int x, int y, std::string_view text, std::size_t underlined, QRgb colour)
{
    int left = x;
    for (std::size_t index = 0; index < text.size(); ++index) {
        const int width = GlyphWidth(text[index]);
        if (const Glyph* glyph = GlyphOf(text[index])) {
            for (std::size_t row = 0; row < glyph->Rows.size(); ++row) {
                for (int column = 0; column < width; ++column) {
                    if (glyph->Rows[row][static_cast<std::size_t>(column)] == '#')
                        PutPixel(image, left + column, y + static_cast<int>(row), colour);
                }
            }
        }
        // Stands outside the glyph check, so a letter the font lacks is still underlined, across
        // its blank width. The line falls on row 8, the last of the nine.
        if (index == underlined) {
            for (int column = 0; column < width; ++column)
                PutPixel(image, left + column, y + PixelFontBaseline + 2, colour);
        }
        left += width + 1;
    }
}
