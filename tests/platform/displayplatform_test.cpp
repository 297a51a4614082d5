/*
 * Checks how ChooseDisplayPlatform turns environment settings into a Qt platform string and an
 * optional notice. A table drives the first test, one row for each session; the second looks at
 * the wording of the notice.
 */
#include "platform/displayplatform.h"

#include <gtest/gtest.h>

namespace {

struct PlatformCase {
    const char* What;
    // In order: the platform the user set, the Wayland display, the session type and the X
    // display; empty stands for not set.
    PlatformEnvironment Environment;
    // Empty means that the toolkit's own choice is left alone.
    const char* Platform;
    // Tells only whether a notice is expected, not its text.
    bool Notice;
};

const PlatformCase PlatformCases[] = {
    {"an X11 session keeps the toolkit's choice", {"", "", "x11", ":0"}, "", false},
    {"a Wayland session with XWayland runs on X11", {"", "wayland-0", "wayland", ":0"}, "xcb;wayland", false},
    {"a Wayland display alone is a Wayland session", {"", "wayland-0", "", ":1"}, "xcb;wayland", false},
    {"a Wayland session type alone is one too", {"", "", "wayland", ":1"}, "xcb;wayland", false},
    {"the user's platform wins in a Wayland session", {"wayland", "wayland-0", "wayland", ":0"}, "", false},
    {"the user's offscreen platform wins", {"offscreen", "wayland-0", "", ""}, "", false},
    {"without an X display Wayland is left, and said", {"", "wayland-0", "wayland", ""}, "", true},
    {"no display at all keeps the toolkit's choice", {"", "", "", ""}, "", false},
};

TEST(DisplayPlatform, ChoosesXWaylandInAWaylandSessionUnlessTheUserChose)
{
    for (const PlatformCase& c : PlatformCases) {
        const PlatformChoice choice = ChooseDisplayPlatform(c.Environment, "Ondulor");
        EXPECT_EQ(choice.Platform, c.Platform) << c.What;
        EXPECT_EQ(!choice.Notice.empty(), c.Notice) << c.What;
    }
}

TEST(DisplayPlatform, TheNoticeNamesTheProgramAndTheWayOut)
{
    const PlatformChoice choice = ChooseDisplayPlatform({"", "wayland-0", "wayland", ""}, "Install");
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(choice.Notice.rfind("Install: ", 0), 0u) << choice.Notice;
    EXPECT_NE(choice.Notice.find("DISPLAY"), std::string::npos) << choice.Notice;
    EXPECT_NE(choice.Notice.find("QT_QPA_PLATFORM"), std::string::npos) << choice.Notice;
}

} // namespace
