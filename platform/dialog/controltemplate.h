#pragma once

// One control of a dialog template: its id, its kind, its text, its place and
// size in dialog units and the few styles the program's dialogs use. A template
// is plain data, written down as the dialog's resource lists it; the dialog
// builder makes the widgets from it.
//
// The text of a button, check box, radio button or group box may carry a mnemonic
// ("&Add": Alt+A, or A alone where the focus is not in a text field); "&&" stands
// for one "&". The text of an icon is the name of its picture.

#include "platform/dialog/dialogrect.h"

#include <cstddef>
#include <string>

enum class ControlKind {
    StaticText,      // a label; left-aligned unless StyleCentred; wraps at word ends
    BlackFrame,      // a black rectangle drawn over the controls before it
    GroupBox,        // a frame with a caption around the controls placed in it
    PushButton,
    DefPushButton,   // the button that Enter presses while the focus is not on another button
    AutoCheckBox,    // ticks and unticks itself when clicked
    AutoRadioButton, // switches itself on and the others of its group off when clicked
    RadioButton,     // only reports the click: the program switches it
    Edit,            // one line of text
    SimpleComboBox,  // an edit field over a list that is always shown
    DropDownList,    // a closed field that drops its list; no typing
    HorizontalScrollBar,
    Icon,            // a picture of the program's resources, at its own size
};

// Styles, or-ed.
inline constexpr unsigned StyleCentred = 0x0001;         // static text and edit: centred text
inline constexpr unsigned StyleUpperCase = 0x0002;       // edit: typed letters become capitals
inline constexpr unsigned StyleAutoHScroll = 0x0004;     // edit and simple combo: the text scrolls past the box
inline constexpr unsigned StyleDisableNoScroll = 0x0008; // simple combo: the list's scroll bar stays, disabled

struct ControlTemplate {
    int Id = -1;
    ControlKind Kind = ControlKind::StaticText;
    std::string Text;
    DialogRect Place;
    unsigned Style = 0;
    // Edit and simple combo: the most characters the user can type; 0 for no
    // limit of the template's own.
    std::size_t TextLimit = 0;
};
