#pragma once

// The setting of one block of the printed interpretation, a bold heading line
// and the message behind it, into a column: lines are broken after the last
// word that fits, at a line break of the text, and at the end of the block;
// every line after the heading is indented further (a hanging indent), and
// every line ends a widest character short of the column's right edge. A single
// word wider than the whole line is broken after its last character that fits,
// so nothing is lost or drawn outside the column.
//
// The same pass measures the block's height without drawing, so the caller can
// test whether the block fits before it draws it. It does not move to another
// column or page; that is the caller's decision.

#include "platform/gdi/gdi.h"

#include <string_view>

class DeviceContext;

enum class TextBlockMode { Measure, Draw };

// The fonts and measures of the interpretation text.
struct TextBlockStyle {
    Font HeadingFont;
    Font TextFont;
    int LineHeight = 0;   // cell height plus external leading of the text font
    int AverageWidth = 0; // of the text font's characters
    int MaximumWidth = 0; // the widest character of the text font
};

// Sets text (up to its end, or a zero byte) in column from its top, drawing
// only in Draw mode, and gives the height used. The heading is measured and
// drawn in the heading font, the rest in the text font, which stays selected.
int LayOutTextBlock(DeviceContext& dc, std::string_view text, const Rect& column, const TextBlockStyle& style,
                    TextBlockMode mode);
