#pragma once

// The pictures of the main window's five tool bar buttons, each 52 × 42 pixels in
// the sixteen colours of the classic display palette. A released button is a
// raised light-grey face with its picture above its word; a pressed one is sunk
// in, its picture moved down and to the right. The button's behaviour and its
// placing are the main window's; this only paints.

#include <QImage>

enum class ToolBarPicture { People, View, Interpret, Print, Help };
enum class ButtonLook { Up, Down };

inline constexpr int ToolBarBitmapWidth = 52;
inline constexpr int ToolBarBitmapHeight = 42;

// The bitmap of a button in the given look, as a 16-colour indexed image.
QImage DrawToolBarBitmap(ToolBarPicture picture, ButtonLook look);

// The same bitmap for a screen of scale device pixels per pixel (a whole number,
// 1 or more), as an image of that device pixel ratio: the face and the picture in
// blocks of scale × scale, so the pixel art stays sharp, and the word in a font
// drawn at the screen's resolution rather than the pixel font scaled up, with its
// key letter underlined. At scale 1 it is the 16-colour bitmap above.
QImage DrawToolBarBitmap(ToolBarPicture picture, ButtonLook look, int scale);
