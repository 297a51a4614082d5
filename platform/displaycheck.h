#pragma once

// Whether there is a desktop to show windows on, looked at before the toolkit
// starts: the toolkit itself, finding no display, aborts the program with a core
// dump and a message that speaks of reinstalling it.
//
// The toolkit tries the platforms that -platform names, else QT_QPA_PLATFORM,
// else those the program chooses for a Wayland session, else its own default:
// Wayland and then X11 in a Wayland session, X11 elsewhere. X11 needs an X server
// that takes a connection (-display, else $DISPLAY); Wayland a compositor's
// socket ($WAYLAND_DISPLAY, by default wayland-0, in $XDG_RUNTIME_DIR, or the
// socket handed over in $WAYLAND_SOCKET). A platform of another kind (offscreen,
// a frame buffer, VNC) shows windows without a desktop and is left to the toolkit.

#include "platform/displayplatform.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct xcb_connection_t;

// The display check's connection to the X server, held until the toolkit has
// opened its own: an X server whose only client leaves resets itself (one that
// xinit or Xvfb started, before any window manager), and the toolkit's connection
// then waits some 30 ms for the reset to end.
class HeldDisplayConnection {
public:
    using CloseFunction = void (*)(xcb_connection_t*);

    HeldDisplayConnection() = default;
    HeldDisplayConnection(const HeldDisplayConnection&) = delete;
    HeldDisplayConnection& operator=(const HeldDisplayConnection&) = delete;
    ~HeldDisplayConnection() { Close(); }

    // Takes over an open connection and the function that closes it.
    void Hold(xcb_connection_t* connection, CloseFunction close);
    bool Holding() const { return Connection != nullptr; }
    // Once the toolkit has its own connection; nothing when none is held.
    void Close();

private:
    xcb_connection_t* Connection = nullptr;
    CloseFunction Closer = nullptr;
};

// How a display is found to be there.
struct DisplayProbes {
    // Whether the X server of display (empty: $DISPLAY) takes a connection.
    std::function<bool(const std::string& display)> XServerAnswers;
    // Whether the Wayland compositor of the environment takes a connection.
    std::function<bool()> CompositorAnswers;
};

// The platforms the toolkit tries, in order, without their ":options".
std::vector<std::string> ToolkitPlatforms(const std::string& commandLinePlatform,
                                          const PlatformEnvironment& environment);

// Whether one of platforms has a display to show windows on; true as soon as one
// of them is of a kind that needs no desktop.
bool DesktopDisplayFound(const std::vector<std::string>& platforms, const std::string& xDisplay,
                         const DisplayProbes& probes);

// The probes of the real X server and compositor. The X probe hands a connection
// that answered to held, when given, rather than closing it.
DisplayProbes SystemDisplayProbes(HeldDisplayConnection* held = nullptr);

// Ends the program when it has no display: one line on the standard error and
// status 1. nullopt when it can go on, with the X server's connection, if one
// answered, in held until the toolkit has its own. Reads -platform and -display
// from the command line and the rest from the environment.
std::optional<int> RequireDisplay(const std::string& fallbackName, int argc, char** argv,
                                  HeldDisplayConnection& held);
