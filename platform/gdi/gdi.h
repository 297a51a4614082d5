#pragma once

// The value types and numbers of the drawing calls: points, rectangles, pens,
// fonts described by a LogFont (height, weight, face...), text metrics, stock objects and the flags
// of text alignment and background mode. Drawing objects are plain values: a
// device context realises them when they are selected, so creating and releasing
// one can never leak.

#include "platform/brush.h"
#include "platform/colorref.h"
#include "platform/geometry.h"

#include <cstdint>
#include <string>

// Pen styles, by the numbers the settings file stores.
enum class PenStyle : int {
    Solid = 0,
    Dash = 1,
    Dot = 2,
    DashDot = 3,
    DashDotDot = 4,
    Null = 5,
};

struct Pen {
    PenStyle Style = PenStyle::Solid;
    int Width = 1;
    COLORREF Colour = 0;
    friend bool operator==(const Pen&, const Pen&) = default;
};

inline Pen CreatePen(int style, int width, COLORREF colour)
{
    return {static_cast<PenStyle>(style), width, colour};
}

// Pitch and family.
inline constexpr std::uint8_t DEFAULT_PITCH = 0;
inline constexpr std::uint8_t FIXED_PITCH = 1;
inline constexpr std::uint8_t VARIABLE_PITCH = 2;
inline constexpr std::uint8_t FF_DONTCARE = 0x00;
inline constexpr std::uint8_t FF_ROMAN = 0x10;
inline constexpr std::uint8_t FF_SWISS = 0x20;
inline constexpr std::uint8_t FF_MODERN = 0x30;

inline constexpr int FW_DONTCARE = 0;
inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_BOLD = 700;

// A font as the program asks for it. Height is the character cell height in
// pixels (a negative one the character height without internal leading); 0 picks
// a default. Width is the average character width, 0 for the face's own. With no
// face name the family picks one: Swiss a proportional face without serifs, Roman
// one with serifs, Modern or fixed pitch a fixed-pitch face.
struct LogFont {
    int Height = 0;
    int Width = 0;
    int Weight = FW_DONTCARE;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    std::uint8_t PitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    std::string FaceName;
    friend bool operator==(const LogFont&, const LogFont&) = default;
};

// A font object: its description, realised by the device context it is selected
// into. The default-constructed font is the device's default (system) font.
struct Font {
    LogFont Description;
    bool IsSystemFont = true;
    friend bool operator==(const Font&, const Font&) = default;
};

inline Font CreateFontIndirect(const LogFont& description)
{
    return {description, false};
}

struct TextMetrics {
    int tmHeight = 0;
    int tmAscent = 0;
    int tmDescent = 0;
    int tmInternalLeading = 0;
    int tmExternalLeading = 0;
    int tmAveCharWidth = 0;
    int tmMaxCharWidth = 0;
    friend bool operator==(const TextMetrics&, const TextMetrics&) = default;
};

// Stock objects.
enum class StockObject {
    WhiteBrush,
    BlackBrush,
    HollowBrush,
    WhitePen,
    BlackPen,
    NullPen,
    SystemFont,
    SystemFixedFont,
};

Pen GetStockPen(StockObject object);
Brush GetStockBrush(StockObject object);
Font GetStockFont(StockObject object);

// Text alignment: one horizontal and one vertical flag, or-ed.
inline constexpr unsigned TA_LEFT = 0;
inline constexpr unsigned TA_RIGHT = 2;
inline constexpr unsigned TA_CENTER = 6;
inline constexpr unsigned TA_TOP = 0;
inline constexpr unsigned TA_BOTTOM = 8;
inline constexpr unsigned TA_BASELINE = 24;

// Mapping modes: only text mode, one logical unit per device pixel with y
// growing downwards, is supported.
inline constexpr int MM_TEXT = 1;

// Background modes.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

// GetDeviceCaps indexes.
inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;
inline constexpr int BITSPIXEL = 12;
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;
