/*
 * Decides from the arguments alone whether a program goes on to start its toolkit or ends at once
 * with a status. AnswerCommandLine splits off the program's name, ReadCommandLine walks the rest
 * once and returns a request, and the answer then becomes nullopt, a text on the standard output
 * or an error line. Toolkit options are only stepped over: the argument array is not changed, so
 * the toolkit can still read them afterwards. The tables below settle whether such an option takes
 * up one argument or two.
 */
#include "platform/commandline.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <iostream>

namespace {

// The toolkit's options that take the next argument as their value; "-style=x"
// and the like carry theirs after an equals sign.
constexpr std::array ToolkitOptionsWithValue = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon",
    "qwindowtitle", "session", "display", "geometry", "style", "stylesheet",
};
constexpr std::array ToolkitOptionsAlone = {"reverse", "widgetcount"};
// Matched as prefixes, equals sign included, so "stylesheet=x" needs its own entry: it does not
// begin with "style=".
constexpr std::array ToolkitOptionsWithEquals = {"style=", "stylesheet=", "qmljsdebugger=", "dialogs=",
                                                 "fontengine="};

bool IsOneOf(std::string_view name, std::span<const char* const> names)
{
    // With a string_view on one side, == compares the characters, not the pointers.
    return std::any_of(names.begin(), names.end(), [name](const char* known) { return name == known; });
}

bool StartsWithOneOf(std::string_view name, std::span<const char* const> prefixes)
{
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [name](const char* prefix) { return name.starts_with(prefix); });
}

CommandLineRequest Asking(CommandLineAction action, std::string error = {})
{
    CommandLineRequest request;
    request.Action = action;
    request.Error = std::move(error);
    return request;
}

CommandLineRequest Refusal(std::string error)
{
    return Asking(CommandLineAction::Refuse, std::move(error));
}

} // namespace

CommandLineRequest ReadCommandLine(std::span<char* const> arguments)
{
    CommandLineRequest request;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // A null entry reads as an empty argument, which the next test refuses because it does not
        // start with a dash.
        const std::string_view argument = arguments[i] != nullptr ? arguments[i] : "";
        // Once "--" has been seen nothing more is accepted, so "-- --help" is refused and shows no
        // usage. A lone "-" counts as a plain argument, not as an option.
        if (optionsEnded || !argument.starts_with('-') || argument == "-")
            return Refusal("unexpected argument '" + std::string(argument) + "'");
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (argument == "--help" || argument == "-h")
            return Asking(CommandLineAction::ShowHelp);
        if (argument == "--version")
            return Asking(CommandLineAction::ShowVersion);
        // The toolkit reads its options with one dash or two.
        const std::string_view name = argument.substr(argument.starts_with("--") ? 2 : 1);
        if (IsOneOf(name, ToolkitOptionsAlone) || StartsWithOneOf(name, ToolkitOptionsWithEquals))
            continue;
        if (!IsOneOf(name, ToolkitOptionsWithValue))
            return Refusal("unknown option '" + std::string(argument) + "'");
        if (i + 1 >= arguments.size())
            return Refusal("option '" + std::string(argument) + "' needs a value");
        // The increment in the condition comes first, so both arms see the value, and the loop
        // then steps past it. A value may therefore start with a dash: in "-qwindowtitle --help"
        // the second word is the title and shows no usage.
        const std::string value = arguments[++i] != nullptr ? arguments[i] : "";
        // Other values are dropped here. When an option is repeated, the last value stays.
        if (name == "platform")
            request.ToolkitPlatform = value;
        else if (name == "display")
            request.ToolkitDisplay = value;
    }
    return request;
}

std::string WindowingUsage(std::string_view program)
{
    return "  DISPLAY           the X display that the windows open on\n"
           "  WAYLAND_DISPLAY   the Wayland display, used when there is no X display\n"
           "  QT_QPA_PLATFORM   the toolkit's windowing platform, chosen by the user\n"
           "\n"
           "The toolkit's own options, such as -platform, -display and -style, are\n"
           "passed on to it. Without an X or Wayland display " + std::string(program) + " ends with\n"
           "status 1; a wrong command line ends it with status 2.\n";
}

std::span<char* const> ArgumentsAfterName(int argc, char** argv)
{
    if (argc <= 1 || argv == nullptr)
        return {};
    return {argv + 1, static_cast<std::size_t>(argc - 1)};
}

std::string InvokedName(const char* argv0, std::string_view fallback)
{
    // "/opt/tools/setup" gives "setup". A path that ends in a slash has an empty file name and
    // gives the fallback, as a null argv0 does.
    const std::string name = argv0 != nullptr ? std::filesystem::path(argv0).filename().string() : std::string();
    return name.empty() ? std::string(fallback) : name;
}

std::optional<int> AnswerCommandLine(int argc, char** argv, const CommandLineTexts& texts)
{
    const std::string name = InvokedName(argc > 0 ? argv[0] : nullptr, texts.Name);
    const CommandLineRequest request = ReadCommandLine(ArgumentsAfterName(argc, argv));
    switch (request.Action) {
    case CommandLineAction::Run:
        return std::nullopt;
    case CommandLineAction::Refuse:
        std::cerr << name << ": " << request.Error << " (see " << name << " --help)\n";
        return 2;
    case CommandLineAction::ShowHelp:
    case CommandLineAction::ShowVersion:
        break;
    }
    // The flush makes a failed write show in the stream's state now, before the status is chosen.
    std::cout << (request.Action == CommandLineAction::ShowHelp ? texts.Help(name) : texts.Version) << std::flush;
    // A usage that did not reach its reader (a full disk, a closed pipe) is a failure.
    if (!std::cout || std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::cerr << name << ": the " << (request.Action == CommandLineAction::ShowHelp ? "usage" : "version")
                  << " cannot be written\n";
        return 1;
    }
    return 0;
}
