#pragma once

// A fresh X server time for the toolkit's next focus request. The toolkit
// stamps a request to focus one of its windows with the time of the last event
// it read, and the X server ignores a focus request stamped earlier than its
// last focus change. A window manager that gives the focus with the time of its
// own request (fluxbox does, when it maps a window) changes it later than any
// event the program has read, so that the program cannot take the focus back
// from its own new window with the time it has. The server tells its time only
// in an event: a property of a window changed by nothing comes back as a
// property event stamped with the time of the change.
//
// It does not decide who gets the keys: a later focus change (the user's) is
// still newer than the stamp, and wins.
//
// What crosses to the X server: an empty append to a property of the window's
// own (_ONDULOR_SERVER_TIME), its property event, and the property's removal.
// On any other platform nothing does.

#include <functional>

class QWidget;

// Calls then once the toolkit has read an event stamped with the X server's
// time from after this call, so that a focus request made in then is not older
// than any focus change made so far. Not at all should window go first; on any
// other platform, or before the window is made, from the event loop at once.
void AfterFreshServerTime(QWidget& window, std::function<void()> then);
