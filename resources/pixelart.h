#pragma once

// Pixel-exact drawing for the small pictures of the tool bar: pictures written as
// rows of colour letters, and a tiny hand-drawn font for the buttons' words. Only
// the sixteen colours of the classic display palette are used, so every bitmap
// stays a 16-colour picture. It draws no anti-aliased shapes and knows nothing of
// buttons.

#include <QImage>
#include <QList>
#include <QRgb>

#include <cstddef>

#include <initializer_list>
#include <string_view>

// The colour of a palette letter: k black, m maroon, G green, o olive, n navy,
// p purple, t teal, d dark grey, g light grey, r red, l lime, y yellow, b blue,
// f fuchsia, c cyan, w white. Any other letter is transparent.
bool PaletteColour(char letter, QRgb& colour);

// The sixteen colours of the palette, for the colour table of a 16-colour image.
QList<QRgb> PaletteColours();

// Draws rows of palette letters with their top left corner at (x, y); pixels
// outside the image are left out.
void DrawPixelRows(QImage& image, int x, int y, std::initializer_list<std::string_view> rows);

// Height of the font's lines: seven rows down to the baseline, two below it.
inline constexpr int PixelFontHeight = 9;
inline constexpr int PixelFontBaseline = 6;

// Width in pixels of text in the font, one blank column between letters.
int PixelTextWidth(std::string_view text);

// Writes text with its top left corner at (x, y) in colour and underlines the
// letter at index underlined (none when it is beyond the text) two rows below
// the baseline. Letters the font lacks are left blank.
void DrawPixelText(QImage& image, int x, int y, std::string_view text, std::size_t underlined, QRgb colour);
