#pragma once

// A small window that floats over its owner, part of it rather than a window of
// its own (the legend over the chart). The window manager is told so twice:
//
// - it takes no part in the focus protocol (no WM_TAKE_FOCUS beside its input
//   hint that is off), so that no window manager gives it the keys; it opens as
//   an ordinary window does, since one that opens without being activated is
//   refused the activation by kwin and flagged as demanding attention; and it
//   asks to be left out of task bars and pagers, at every show, since a window
//   manager forgets a window's state when it is hidden.
// - it stands under every other window of its owner (the interpretation window,
//   a dialog), still above the owner itself: whenever the window manager's
//   stacking order changes, it or such a window comes on the screen, or the
//   owner is activated, the owner's windows that stand below it are raised.
//   Window managers stack a window that they map in ways of their own, some
//   above every other window of its owner; this way the floating window never
//   hides another window of the owner.
//
// What crosses to the X server: WM_PROTOCOLS and _NET_WM_STATE on the unmapped
// window, the window manager's stacking order (_NET_CLIENT_LIST_STACKING) read
// from the root window and its changes, and requests to raise the owner's other
// windows. On any other platform nothing is done.

class QWidget;

// Call once, before the window is first shown; owner is a top-level window.
void MakeFloatingWindow(QWidget& window, QWidget& owner);
