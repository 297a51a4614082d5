/*
 * Answers whether a platform the toolkit would try has a display, by opening a real connection to
 * it. RequireDisplay joins the steps: ToolkitPlatforms turns the command line and environment into
 * a list of names, and DesktopDisplayFound puts that list to the probes. The probes come in as
 * functions, so the decision itself touches no server. An X connection that answered passes to the
 * caller's HeldDisplayConnection, which has to live until the toolkit has connected.
 */
#include "platform/displaycheck.h"

#include "platform/commandline.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>

#include <dlfcn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The X client library's file, as its package installs it.
constexpr const char* XClientLibrary = "libxcb.so.1";

std::vector<std::string> SplitPlatforms(const std::string& list)
{
    std::vector<std::string> platforms;
    std::istringstream entries(list);
    for (std::string entry; std::getline(entries, entry, ';');) {
        // Without a colon find gives npos and substr keeps the whole entry, so "xcb:a=1;;wayland"
        // becomes "xcb" and "wayland", the empty entry dropped.
        entry = entry.substr(0, entry.find(':'));
        if (!entry.empty())
            platforms.push_back(entry);
    }
    return platforms;
}

bool IsWayland(const std::string& platform)
{
    // The prefix also takes in variants such as "wayland-egl", which need a compositor just the
    // same.
    return platform.starts_with("wayland");
}

// The socket path the Wayland client library connects to, empty when there is none.
std::string CompositorSocketPath()
{
    const char* name = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as unset, here and for XDG_RUNTIME_DIR below.
    const std::string display = name != nullptr && *name != '\0' ? name : "wayland-0";
    if (display.front() == '/')
        return display;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime != nullptr && *runtime != '\0' ? std::string(runtime) + "/" + display : std::string();
}

bool CompositorAnswers()
{
    // A compositor that started the program hands it a connected socket.
    if (const char* handed = std::getenv("WAYLAND_SOCKET"); handed != nullptr && *handed != '\0')
        return true;
    const std::string path = CompositorSocketPath();
    sockaddr_un address{};
    // The path must fit with its terminating zero, hence >=; a longer one is refused, since a
    // truncated path would name another socket.
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // Only the success of connecting matters; nothing is sent, and the descriptor is closed either
    // way.
    const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

template <typename Function>
Function* XClientFunction(void* library, const char* name)
{
    // The caller takes Function from the header's declaration through decltype, which needs no
    // symbol at link time.
    return reinterpret_cast<Function*>(::dlsym(library, name));
}

bool XServerAnswers(const std::string& display, HeldDisplayConnection* held)
{
    // The X client library is loaded for the question, not linked: the libraries
    // a program loads later look for their symbols first among those it started
    // with, so every library fewer there makes that search shorter. It stays
    // loaded, for the toolkit that follows.
    void* library = ::dlopen(XClientLibrary, RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr)
        return false;
    const auto connect = XClientFunction<decltype(xcb_connect)>(library, "xcb_connect");
    const auto hasError = XClientFunction<decltype(xcb_connection_has_error)>(library, "xcb_connection_has_error");
    const auto disconnect = XClientFunction<decltype(xcb_disconnect)>(library, "xcb_disconnect");
    if (connect == nullptr || hasError == nullptr || disconnect == nullptr)
        return false;
    // A null name makes the library read $DISPLAY. xcb_connect gives a connection object even when
    // it fails, so failure shows only in hasError, and a failed connection has to be released with
    // disconnect too.
    xcb_connection_t* connection = connect(display.empty() ? nullptr : display.c_str(), nullptr);
    const bool answered = hasError(connection) == 0;
    if (answered && held != nullptr)
        held->Hold(connection, disconnect);
    else
        disconnect(connection);
    return answered;
}

} // namespace

std::vector<std::string> ToolkitPlatforms(const std::string& commandLinePlatform,
                                          const PlatformEnvironment& environment)
{
    // The first source that is not empty decides alone; later ones are not merged in.
    if (!commandLinePlatform.empty())
        return SplitPlatforms(commandLinePlatform);
    if (!environment.QtPlatform.empty())
        return SplitPlatforms(environment.QtPlatform);
    // Only the platform is used here, not the notice, so the program name can stay empty. A
    // Wayland session with an X display gives "xcb;wayland" and so both names, X first.
    if (const PlatformChoice choice = ChooseDisplayPlatform(environment, {}); !choice.Platform.empty())
        return SplitPlatforms(choice.Platform);
    const bool waylandSession = !environment.WaylandDisplay.empty() || environment.SessionType == "wayland";
    return waylandSession ? std::vector<std::string>{"wayland", "xcb"} : std::vector<std::string>{"xcb"};
}

bool DesktopDisplayFound(const std::vector<std::string>& platforms, const std::string& xDisplay,
                         const DisplayProbes& probes)
{
    // An empty list passes this test as well, and then ends in false below, as neither kind is
    // tried.
    const bool desktopOnly = std::all_of(platforms.begin(), platforms.end(),
                                         [](const std::string& p) { return p == "xcb" || IsWayland(p); });
    if (!desktopOnly)
        return true;
    const bool triesX = std::find(platforms.begin(), platforms.end(), "xcb") != platforms.end();
    const bool triesWayland = std::any_of(platforms.begin(), platforms.end(), IsWayland);
    // X is asked first, and once it answers the compositor is not asked at all.
    return (triesX && probes.XServerAnswers(xDisplay)) || (triesWayland && probes.CompositorAnswers());
}

void HeldDisplayConnection::Hold(xcb_connection_t* connection, CloseFunction close)
{
    // An earlier connection is closed with its own closer before both are replaced, so at most one
    // is owned at a time.
    Close();
    Connection = connection;
    Closer = close;
}

void HeldDisplayConnection::Close()
{
    if (Connection != nullptr)
        Closer(Connection);
    // Makes a second Close, such as the destructor's after an explicit one, do nothing.
    Connection = nullptr;
}

DisplayProbes SystemDisplayProbes(HeldDisplayConnection* held)
{
    // The probe keeps the pointer, so held must outlive the returned probes.
    return {[held](const std::string& display) { return XServerAnswers(display, held); }, CompositorAnswers};
}

std::optional<int> RequireDisplay(const std::string& fallbackName, int argc, char** argv,
                                  HeldDisplayConnection& held)
{
    const CommandLineRequest request = ReadCommandLine(ArgumentsAfterName(argc, argv));
    const auto platforms = ToolkitPlatforms(request.ToolkitPlatform, ReadPlatformEnvironment());
    if (DesktopDisplayFound(platforms, request.ToolkitDisplay, SystemDisplayProbes(&held)))
        return std::nullopt;
    std::cerr << InvokedName(argc > 0 ? argv[0] : nullptr, fallbackName)
              << " needs a graphical desktop (no X or Wayland display found)\n";
    // The value is the exit status for the caller to return; nothing here ends the process.
    return 1;
}
