#pragma once

// The frame that the window manager draws around a window of fixed size: a title
// bar and a border, a menu box only when asked for, and never a minimize or a
// maximize box. The window can always be closed from its frame (Alt+F4, the
// window menu, and the close box of a window manager that draws one for every
// window that can close): a dialog takes that close for Cancel, under every
// window manager alike.
//
// For a title bar without buttons Qt sends the X11 window manager Motif hints
// that take the functions away and leave the decorations to the window manager.
// A window manager that reads the decorations alone, as weston's does for the
// XWayland windows of a Wayland session, then draws every box, maximize
// included. So the hints are sent again with the decorations spelt out, each
// time just before the window is shown. What crosses to the X server is that one
// property; on any other platform nothing is done.

class QWidget;

enum class CloseBox { Without, With };

void KeepFixedFrame(QWidget& window, CloseBox closeBox);
