#pragma once

// The pictures of the charting program, by their resource names: the tool bar's
// bitmaps (PEOPLEUP, PEOPLEDOWN, VIEWUP, VIEWDOWN, INTERPUP, INTERPDOWN, PRINTUP,
// PRINTDOWN, HELPUP, HELPDOWN, each 52 × 42) and the icons ICON1 (the program's
// icon) and ICON3 (an exclamation mark in a yellow circle). All are drawn by us
// and compiled into the program.

#include <QIcon>
#include <QImage>

#include <string_view>

// The bitmap of that name, or a null image when there is none. For a screen of
// scale device pixels per pixel (a whole number above 1) it is drawn at that
// resolution and has that device pixel ratio.
QImage ResourceBitmap(std::string_view name, int scale = 1);

// The icon of that name in every size it is drawn in, or a null icon. Each size
// is drawn when it is first asked for and kept by the icon and its copies. It
// lists the window sizes (WindowIconSizes) as its own.
QIcon ResourceIcon(std::string_view name);
