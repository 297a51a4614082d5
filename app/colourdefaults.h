#pragma once

// The two built-in colour tables: the screen colours of a colour display, and the
// monochrome scheme that serves a monochrome display and the printout. A missing
// colour key of the settings file takes its colour from here, and the colour reset
// commands go back to them. Indexed from 1; entry 0 is unused.

#include "platform/colorref.h"

#include <array>

inline constexpr int DisplayColourCount = 9;
inline constexpr int PrintColourCount = 11;

inline constexpr std::array<COLORREF, DisplayColourCount + 1> DefaultColourScheme = {
    0,
    RGB(255, 0, 0),     // Physical
    RGB(0, 128, 0),     // Emotional
    RGB(255, 255, 0),   // Intellectual
    RGB(0, 0, 255),     // Intuitional
    RGB(192, 192, 192), // background
    RGB(0, 0, 0),       // text
    RGB(192, 192, 192), // legend background
    RGB(130, 130, 130), // gridlines
    RGB(192, 192, 192), // icon background
};

inline constexpr std::array<COLORREF, PrintColourCount + 1> DefaultMonoScheme = {
    0,
    RGB(0, 0, 0),
    RGB(0, 0, 0),
    RGB(0, 0, 0),
    RGB(0, 0, 0),
    RGB(255, 255, 255),
    RGB(0, 0, 0),
    RGB(255, 255, 255),
    RGB(0, 0, 0),
    RGB(0, 0, 0),
    RGB(0, 0, 0),
    RGB(0, 0, 0),
};
