#pragma once

// The size hints that every window of the program gives the window manager. A
// window's base size is none, so that the window manager counts sizes from the
// minimum size. The toolkit otherwise sends a base size of -1 × -1 pixels times
// the scale factor, and a window manager that counts resize steps from it
// (fluxbox at scale factor 2) makes the window tens of thousands of pixels wide.
//
// What crosses to the window manager: WM_NORMAL_HINTS, as the toolkit writes it.

// For the whole program; called once when the application object exists.
void KeepSaneSizeHints();
