#pragma once

// The pictures of the charting program, by their resource names: the tool bar's
// bitmaps (PEOPLEUP, PEOPLEDOWN, VIEWUP, VIEWDOWN, INTERPUP, INTERPDOWN, PRINTUP,
// PRINTDOWN, HELPUP, HELPDOWN, each 52 × 42) and the icons ICON1 (the program's
// icon) and ICON3 (an exclamation mark in a yellow circle). All are drawn by us
// and compiled into the program.

#include <QIcon>
#include <QImage>

#include <string_view>

// The bitmap of that name, or a null image when there is none.
QImage ResourceBitmap(std::string_view name);

// The icon of that name in every size it is drawn in, or a null icon.
QIcon ResourceIcon(std::string_view name);
