#pragma once

// The slots of the two colour schemes, what each one paints, and the two
// built-in tables: the screen colours of a colour display, and the monochrome
// scheme that serves a monochrome display and the printout. A missing colour
// key of the settings file takes its colour from here, and the colour reset
// commands go back to them.
//
// A slot's number is its place in the scheme, counted from 1, and the number
// in its settings key: DisplayColour::Background is 5 and is stored as
// Colour5D, PrintColour::Border is 11 and is stored as Colour11P. The first
// four slots of either scheme are the curves, in the order of the cycles.

#include "model/onebasedarray.h"
#include "platform/colorref.h"

inline constexpr int DisplayColourCount = 9;
inline constexpr int PrintColourCount = 11;

enum class DisplayColour {
    Physical = 1,
    Emotional,
    Intellectual,
    Intuitional,
    Background,       // the window background brush of the main, legend and interpretation windows
    Text,             // the chart's labels and the legend's names
    LegendBackground,
    Gridlines,
    IconBackground,   // the minimized window
};

enum class PrintColour {
    Physical = 1,
    Emotional,
    Intellectual,
    Intuitional,
    ChartBackground,
    ChartText,
    TitleBackground,  // the title band and the legend
    Gridlines,
    TitleText,
    InterpretationText,
    Border,
};

static_assert(static_cast<int>(DisplayColour::IconBackground) == DisplayColourCount);
static_assert(static_cast<int>(PrintColour::Border) == PrintColourCount);

using DisplayColourScheme = OneBasedArray<COLORREF, DisplayColourCount, DisplayColour>;
using PrintColourScheme = OneBasedArray<COLORREF, PrintColourCount, PrintColour>;

inline constexpr DisplayColourScheme DefaultColourScheme = {
    RGB(255, 0, 0),     // Physical
    RGB(0, 128, 0),     // Emotional
    RGB(255, 255, 0),   // Intellectual
    RGB(0, 0, 255),     // Intuitional
    RGB(192, 192, 192), // Background
    RGB(0, 0, 0),       // Text
    RGB(192, 192, 192), // LegendBackground
    RGB(130, 130, 130), // Gridlines
    RGB(192, 192, 192), // IconBackground
};

// One table for both schemes: the screen takes its first nine entries.
inline constexpr PrintColourScheme DefaultMonoScheme = {
    RGB(0, 0, 0),       // Physical
    RGB(0, 0, 0),       // Emotional
    RGB(0, 0, 0),       // Intellectual
    RGB(0, 0, 0),       // Intuitional
    RGB(255, 255, 255), // ChartBackground
    RGB(0, 0, 0),       // ChartText
    RGB(255, 255, 255), // TitleBackground
    RGB(0, 0, 0),       // Gridlines
    RGB(0, 0, 0),       // TitleText
    RGB(0, 0, 0),       // InterpretationText
    RGB(0, 0, 0),       // Border
};
