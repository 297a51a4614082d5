#pragma once

// The windowing platform the toolkit starts on, chosen from the environment
// before the toolkit exists.
//
// The program's pop-up windows stand at exact places beside their owner and must
// never take the keyboard from it, which a Wayland compositor does not let a
// client ask for. In a Wayland session the program therefore runs on the X11
// platform through XWayland, and on Wayland itself only when there is no X
// display; QT_QPA_PLATFORM, when the user has set it, chooses instead.

#include <string>

// What the choice reads: QT_QPA_PLATFORM, WAYLAND_DISPLAY, XDG_SESSION_TYPE and DISPLAY.
struct PlatformEnvironment {
    std::string QtPlatform;
    std::string WaylandDisplay;
    std::string SessionType;
    std::string X11Display;
};

struct PlatformChoice {
    // The value for QT_QPA_PLATFORM, empty to leave the toolkit's own choice.
    std::string Platform;
    // A line for the standard error stream that says why the program does not
    // run as it should, empty when it does.
    std::string Notice;
};

PlatformChoice ChooseDisplayPlatform(const PlatformEnvironment& environment, const std::string& programName);

// The variables of this process's environment that the choice reads.
PlatformEnvironment ReadPlatformEnvironment();

// Reads the environment, sets QT_QPA_PLATFORM to the choice and writes its notice.
// Called before the toolkit's application object is made.
void UseDisplayPlatform(const std::string& programName);
