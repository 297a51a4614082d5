#pragma once
// The installer's two title bitmaps, drawn in code: TITLE1 (200 × 52) with the
// product name in large italic letters and TITLE2 (320 × 20) with the one-line
// subtitle. Both are monochrome; the letters are the white pixels, so that on a
// device they take the background colour and the rest the text colour.
#include <QImage>

#include <string_view>

inline constexpr int Title1Width = 200;
inline constexpr int Title1Height = 52;
inline constexpr int Title2Width = 320;
inline constexpr int Title2Height = 20;

// The bitmap TITLE1 or TITLE2, or a null image for any other name.
QImage TitleBitmap(std::string_view name);
