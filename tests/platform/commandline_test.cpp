/*
 * Checks how the arguments after the program's name become a request: an action, an error text,
 * and the platform and display named for the toolkit. Read turns each table row's literals into
 * the writable words ReadCommandLine takes, and the request is then compared field by field. A
 * second test covers the name the program was invoked by.
 */
#include "platform/commandline.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Literals cannot be handed out as char*, so they are copied first. All strings exist before the
// first pointer is taken, and words must not grow afterwards, since a reallocation could leave the
// pointers dangling. The request is compared after words is gone, so it must not refer to them.
CommandLineRequest Read(std::initializer_list<const char*> arguments)
{
    std::vector<std::string> words(arguments.begin(), arguments.end());
    std::vector<char*> pointers;
    for (std::string& word : words)
        pointers.push_back(word.data());
    return ReadCommandLine(pointers);
}

struct CommandLineCase {
    const char* What;
    std::initializer_list<const char*> Arguments;
    CommandLineAction Action;
    const char* Error;
    const char* Platform;
    const char* Display;
};

// A toolkit option takes its value along with it: in -qwindowtitle --help the second word is the
// title, so the action stays Run instead of ShowHelp.
const CommandLineCase CommandLineCases[] = {
    {"nothing runs the program", {}, CommandLineAction::Run, "", "", ""},
    {"--help", {"--help"}, CommandLineAction::ShowHelp, "", "", ""},
    {"-h", {"-h"}, CommandLineAction::ShowHelp, "", "", ""},
    {"--version", {"--version"}, CommandLineAction::ShowVersion, "", "", ""},
    {"the first of help and version wins", {"--version", "--help"}, CommandLineAction::ShowVersion, "", "", ""},
    {"help after a toolkit option", {"-style", "Fusion", "--help"}, CommandLineAction::ShowHelp, "", "", ""},
    {"an unknown option", {"--frobnicate"}, CommandLineAction::Refuse, "unknown option '--frobnicate'", "", ""},
    {"an unknown option before help", {"-x", "--help"}, CommandLineAction::Refuse, "unknown option '-x'", "", ""},
    {"a single dash for help is no option of ours", {"-help"}, CommandLineAction::Refuse,
     "unknown option '-help'", "", ""},
    {"an argument that is no option", {"Ada"}, CommandLineAction::Refuse, "unexpected argument 'Ada'", "", ""},
    {"a lone dash", {"-"}, CommandLineAction::Refuse, "unexpected argument '-'", "", ""},
    {"after --, an option is an argument", {"--", "--help"}, CommandLineAction::Refuse,
     "unexpected argument '--help'", "", ""},
    {"the toolkit's platform", {"-platform", "offscreen"}, CommandLineAction::Run, "", "offscreen", ""},
    {"the toolkit's options with two dashes", {"--platform", "xcb", "--display", ":3"}, CommandLineAction::Run, "",
     "xcb", ":3"},
    {"a toolkit option's value is not read as an option", {"-qwindowtitle", "--help"}, CommandLineAction::Run, "",
     "", ""},
    {"a toolkit option without its value", {"-display"}, CommandLineAction::Refuse,
     "option '-display' needs a value", "", ""},
    {"toolkit options of their own and with an equals sign", {"-reverse", "-style=Fusion", "-qmljsdebugger=port:1"},
     CommandLineAction::Run, "", "", ""},
};

TEST(CommandLine, ReadsOurOptionsAndLeavesTheToolkitItsOwn)
{
    for (const CommandLineCase& c : CommandLineCases) {
        const CommandLineRequest request = Read(c.Arguments);
        EXPECT_EQ(request.Action, c.Action) << c.What;
        EXPECT_EQ(request.Error, c.Error) << c.What;
        EXPECT_EQ(request.ToolkitPlatform, c.Platform) << c.What;
        EXPECT_EQ(request.ToolkitDisplay, c.Display) << c.What;
    }
}

TEST(CommandLine, TheInvokedNameIsTheFileNameOfTheProgram)
{
    EXPECT_EQ(InvokedName("/usr/bin/ondulor", "x"), "ondulor");
    EXPECT_EQ(InvokedName("./install", "x"), "install");
    // An empty or null path holds no file name, so the second argument is returned; in the two
    // cases above it must not show.
    EXPECT_EQ(InvokedName("", "install"), "install");
    EXPECT_EQ(InvokedName(nullptr, "ondulor"), "ondulor");
}

} // namespace
