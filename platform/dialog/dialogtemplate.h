#pragma once

// A dialog as its resource describes it: caption, font, frame, place and size in
// dialog units, and the controls in the order in which they are created (which is
// also the order of the Tab key and of the radio button groups: a run of radio
// buttons with nothing else between them is one group). One template per dialog,
// kept as data; the Dialog class builds itself from it.
//
// The place is counted from the top left corner of the parent's client area; the
// size is that of the dialog's client area.

#include "platform/dialog/controltemplate.h"
#include "platform/dialog/dialogrect.h"

#include <string>
#include <vector>

// Frame styles, or-ed.
inline constexpr unsigned DialogCaption = 0x0001;     // a title bar with the caption
inline constexpr unsigned DialogSystemMenu = 0x0002;  // the title bar has a close button
inline constexpr unsigned DialogModalFrame = 0x0004;  // the thick frame of a modal dialog
inline constexpr unsigned DialogFrame = 0x0008;       // a frame without a title bar
inline constexpr unsigned DialogBorder = 0x0010;      // a thin border
inline constexpr unsigned DialogVisible = 0x0020;     // shown as soon as it is created

struct DialogTemplate {
    std::string Caption;
    std::string FontName = "Helv";
    int FontPointSize = 8;
    unsigned Style = DialogCaption | DialogModalFrame;
    DialogRect Place;
    std::vector<ControlTemplate> Controls;
};
