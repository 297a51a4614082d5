#pragma once

// The X11 connection of the toolkit and the atoms that the window plumbing
// sends to the window manager by hand, where the toolkit has no call for them.

#include <xcb/xcb.h>

// The toolkit's connection; none on any other platform.
xcb_connection_t* X11Connection();

// The atom of the name, made if the server does not know it yet; XCB_NONE
// without a connection or on an error.
xcb_atom_t InternAtom(const char* name);
