#pragma once

// The numbers that travel between a dialog's controls and its handlers: the
// notification codes a control sends with its id, the states of a check box and
// the answer of a list that has no such item. They are the values the dialogs'
// algorithms compare, so a handler reads as its algorithm is written. The answers IDOK and
// IDCANCEL, which are also the ids of the OK and Cancel buttons, live in
// platform/messagebox.h; the scroll codes (SB_LINELEFT...) in
// platform/window/scrollbar.h, whose scroll bar the dialogs use too.

#include "platform/window/scrollbar.h"

// Buttons: a click by the mouse, by the space bar, by a mnemonic or by Enter on
// the default button. Setting a button's state by program sends nothing.
inline constexpr int BN_CLICKED = 0;

// Combo boxes. The selection codes come only from the user: setting the
// selection by program sends nothing. The edit codes of a simple combo box come
// only from the user's typing.
inline constexpr int CBN_SELCHANGE = 1;
inline constexpr int CBN_DBLCLK = 2;
// A drop-down list's item picked by the user: a click or Enter in the open list,
// also on the item already chosen, or an arrow key on the closed list; the
// mouse wheel changes the selection without a pick.
inline constexpr int CBN_SELENDOK = 9;
inline constexpr int CBN_EDITCHANGE = 5;
inline constexpr int CBN_EDITUPDATE = 6;

// Edit boxes: every change of the text, typed or set by program, sends the
// update and then the change.
inline constexpr int EN_CHANGE = 0x0300;
inline constexpr int EN_UPDATE = 0x0400;

// States of check boxes and radio buttons.
inline constexpr int BST_UNCHECKED = 0;
inline constexpr int BST_CHECKED = 1;

// The answer of a list operation that found no item, or of a dialog item that
// does not exist or is not a list.
inline constexpr int CB_ERR = -1;

// The id of controls that the program never addresses (labels, icons).
inline constexpr int UnaddressedId = -1;
