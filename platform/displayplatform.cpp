/*
 * Chooses between X11 and Wayland from four environment variables. ChooseDisplayPlatform decides
 * from the values it is given alone, so UseDisplayPlatform can apply the result while the display
 * check merely asks for it.
 */
#include "platform/displayplatform.h"

#include <cstdlib>
#include <iostream>

namespace {

std::string EnvironmentValue(const char* name)
{
    // An unset variable and an empty one both come out as an empty string, and the choice treats
    // them alike.
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

} // namespace

PlatformChoice ChooseDisplayPlatform(const PlatformEnvironment& environment, const std::string& programName)
{
    if (!environment.QtPlatform.empty())
        return {};
    // Either sign is enough: a compositor's display name or the session type.
    const bool waylandSession = !environment.WaylandDisplay.empty() || environment.SessionType == "wayland";
    if (!waylandSession)
        return {};
    // XWayland first; when its display cannot be opened after all, the toolkit
    // goes on to Wayland rather than ending the program.
    if (!environment.X11Display.empty())
        return {"xcb;wayland", {}};
    return {{},
            programName + ": this Wayland session has no X display (DISPLAY is not set), so " + programName
                + " runs on Wayland, where its legend and the windows beside its main window cannot be placed"
                  " and may keep the keyboard; install Xwayland, or set QT_QPA_PLATFORM to choose the platform."};
}

PlatformEnvironment ReadPlatformEnvironment()
{
    return {EnvironmentValue("QT_QPA_PLATFORM"), EnvironmentValue("WAYLAND_DISPLAY"),
            EnvironmentValue("XDG_SESSION_TYPE"), EnvironmentValue("DISPLAY")};
}

void UseDisplayPlatform(const std::string& programName)
{
    const PlatformChoice choice = ChooseDisplayPlatform(ReadPlatformEnvironment(), programName);
    // The last argument lets setenv overwrite, which matters when the variable exists but is
    // empty: that counts as no choice by the user.
    if (!choice.Platform.empty())
        ::setenv("QT_QPA_PLATFORM", choice.Platform.c_str(), 1);
    if (!choice.Notice.empty())
        std::cerr << choice.Notice << '\n';
}
