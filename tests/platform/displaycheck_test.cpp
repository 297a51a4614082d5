/*
 * Checks which display platforms are tried and whether a display for them is found, first on
 * tables of made-up settings, then on real sockets. The table tests hand in the environment and
 * the probes as values, so they do not depend on the session they run in. The last two tests call
 * the real probes, one against a Unix socket in a temporary folder and one against an X display
 * number found free. The socket test steers its probe through process-wide environment variables,
 * which guards put back when their scope ends.
 */
#include "platform/displaycheck.h"

#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <optional>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

struct PlatformsCase {
    const char* What;
    const char* CommandLine;
    // The rows fill this by position: the user's platform list comes first, a Wayland display name
    // second and an X display such as :0 last.
    PlatformEnvironment Environment;
    // Order counts, since vectors compare element by element: xcb before wayland is a different
    // answer from wayland before xcb.
    std::vector<std::string> Platforms;
};

const PlatformsCase PlatformsCases[] = {
    {"X11 by default", "", {"", "", "", ":0"}, {"xcb"}},
    {"X11 with no display at all", "", {"", "", "", ""}, {"xcb"}},
    {"XWayland first in a Wayland session", "", {"", "wayland-0", "wayland", ":0"}, {"xcb", "wayland"}},
    {"Wayland then X11 in a Wayland session without X", "", {"", "wayland-0", "", ""}, {"wayland", "xcb"}},
    {"the user's platform", "", {"offscreen", "", "", ""}, {"offscreen"}},
    {"the user's list, without options", "", {"wayland:foo;xcb", "", "", ""}, {"wayland", "xcb"}},
    {"-platform wins over the environment", "minimal", {"xcb", "", "", ":0"}, {"minimal"}},
};

TEST(DisplayCheck, ThePlatformsAreThoseTheToolkitTries)
{
    for (const PlatformsCase& c : PlatformsCases)
        EXPECT_EQ(ToolkitPlatforms(c.CommandLine, c.Environment), c.Platforms) << c.What;
}

struct FoundCase {
    const char* What;
    std::vector<std::string> Platforms;
    bool XAnswers;
    bool CompositorAnswers;
    bool Found;
};

// The last two rows expect true though neither probe answers, because offscreen and vnc need no
// desktop to run on.
const FoundCase FoundCases[] = {
    {"an X server", {"xcb"}, true, false, true},
    {"no X server", {"xcb"}, false, false, false},
    {"a compositor does not serve X11", {"xcb"}, false, true, false},
    {"a compositor", {"wayland"}, false, true, true},
    {"an X server does not serve Wayland", {"wayland"}, true, false, false},
    {"either of two", {"wayland", "xcb"}, true, false, true},
    {"neither of two", {"xcb", "wayland"}, false, false, false},
    {"a platform without a desktop", {"offscreen"}, false, false, true},
    {"a list with one", {"xcb", "vnc"}, false, false, true},
};

TEST(DisplayCheck, ADisplayOfAPlatformTriedIsFound)
{
    for (const FoundCase& c : FoundCases) {
        // A list without xcb may never ask the X probe, so "none" marks that no call was made and
        // the display name is compared only after one.
        std::string askedFor = "none";
        const DisplayProbes probes{[&](const std::string& display) {
                                       askedFor = display;
                                       return c.XAnswers;
                                   },
                                   [&] { return c.CompositorAnswers; }};
        EXPECT_EQ(DesktopDisplayFound(c.Platforms, ":7", probes), c.Found) << c.What;
        if (askedFor != "none") {
            EXPECT_EQ(askedFor, ":7") << c.What;
        }
    }
}

// Sets an environment variable for the life of the guard.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : Name(name)
    {
        // The old value is copied before setenv runs, because the pointer from getenv may not
        // survive a change of the environment.
        if (const char* old = std::getenv(name))
            Old = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable()
    {
        // Unset and empty are kept apart: a variable that did not exist before is removed again,
        // not left behind as an empty string.
        if (Old)
            ::setenv(Name, Old->c_str(), 1);
        else
            ::unsetenv(Name);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Holds the caller's pointer, not a copy, so the name must outlive the guard; string literals
    // do.
    const char* Name;
    std::optional<std::string> Old;
};

// Returns a descriptor that the caller must close, or -1 if a call fails. Nothing here accepts
// connections: the kernel queues them in the backlog, which is enough for a connect to succeed.
int ListeningSocket(const std::filesystem::path& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address starts zeroed and its last byte is not written, so the path stays terminated; a
    // longer path would be cut short.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 1) != 0)
        return -1;
    return fd;
}

TEST(DisplayCheck, TheCompositorIsTheSocketThatTakesAConnection)
{
    TempFolder runtime;
    const ScopedVariable runtimeDir("XDG_RUNTIME_DIR", runtime.Path().string());
    const ScopedVariable display("WAYLAND_DISPLAY", "wayland-test");
    const ScopedVariable noSocket("WAYLAND_SOCKET", "");
    const DisplayProbes probes = SystemDisplayProbes();
    EXPECT_FALSE(probes.CompositorAnswers()) << "no socket";

    const int listening = ListeningSocket(runtime / "wayland-test");
    ASSERT_GE(listening, 0);
    EXPECT_TRUE(probes.CompositorAnswers()) << "a listening socket";
    {
        // With the runtime folder pointing nowhere, the socket can be reached only through the
        // absolute path. Both guards end with this block, so the last check sees the earlier
        // values again.
        const ScopedVariable absolute("WAYLAND_DISPLAY", (runtime / "wayland-test").string());
        const ScopedVariable elsewhere("XDG_RUNTIME_DIR", "/nonexistent");
        EXPECT_TRUE(probes.CompositorAnswers()) << "a socket named by its path";
    }
    ::close(listening);
    // Closing the descriptor leaves the socket's file in place, so finding the file must not count
    // as an answer.
    EXPECT_FALSE(probes.CompositorAnswers()) << "a socket that nobody listens on";
}

TEST(DisplayCheck, AnXDisplayWithoutAServerDoesNotAnswer)
{
    // A display number that no X server of this machine holds: neither its lock
    // nor its socket is there (the test servers take the lowest free numbers).
    int number = 990;
    while (number < 1100 && (std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock") ||
                             std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number))))
        ++number;
    EXPECT_FALSE(SystemDisplayProbes().XServerAnswers(":" + std::to_string(number)));
}

} // namespace
