#pragma once

// The command line of a program with windows, read before the toolkit starts.
// --help and --version are answered on the standard output and need no display,
// as every command-line program answers them; an option the program does not
// know, or any argument that is not an option, ends it with a one-line error and
// status 2. The toolkit's own options (-platform, -display, -style and the others
// the toolkit documents) are left for the toolkit, with one dash or two.
//
// It knows nothing of what a program does: the texts are the program's own.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

enum class CommandLineAction { Run, ShowHelp, ShowVersion, Refuse };

struct CommandLineRequest {
    CommandLineAction Action = CommandLineAction::Run;
    // For Refuse: what is wrong, in words, without the program's name.
    std::string Error;
    // The values of the toolkit's -platform and -display, empty when not given.
    std::string ToolkitPlatform;
    std::string ToolkitDisplay;
};

// Reads the arguments after the program's name. The first --help or --version
// wins over what follows it; "--" ends the options.
CommandLineRequest ReadCommandLine(std::span<char* const> arguments);

// The arguments of main after the program's name (none when argc is 0).
std::span<char* const> ArgumentsAfterName(int argc, char** argv);

// The name the program was started under, without its folder; fallback when it
// was started without one.
std::string InvokedName(const char* argv0, std::string_view fallback);

// What a program says of itself: its usage, given the name it was started under,
// and its version lines.
struct CommandLineTexts {
    // The name for messages when the program was started without one.
    std::string Name;
    std::function<std::string(std::string_view invokedName)> Help;
    std::string Version;
};

// The end of a usage that both programs with windows share: the variables that
// choose the display, then what the toolkit's options do and the statuses the
// program ends with when it cannot start. program is the name it was started
// under.
std::string WindowingUsage(std::string_view program);

// Answers --help and --version on the standard output (status 0, or 1 when it
// cannot be written) and a wrong command line with one line on the standard
// error (status 2). nullopt when the program is to run.
std::optional<int> AnswerCommandLine(int argc, char** argv, const CommandLineTexts& texts);
