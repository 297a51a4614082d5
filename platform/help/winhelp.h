#pragma once

// The help viewer: one window that shows the topics of a help file by context
// number. The program's help file is an HTML document with one section for each
// context number; the viewer also knows its own help on using help.

#include <cstdint>
#include <functional>
#include <string>

class QWidget;

inline constexpr unsigned HELP_CONTEXT = 1;    // show the topic of a context number
inline constexpr unsigned HELP_QUIT = 2;       // close the help file and the viewer
inline constexpr unsigned HELP_CONTENTS = 3;   // show the contents
inline constexpr unsigned HELP_HELPONHELP = 4; // show how to use the viewer

struct WinHelpCall {
    std::string HelpFile;
    unsigned Command = 0;
    std::uint32_t Data = 0;
};

// Carries out command on helpFile for the window owner. False when the help file
// cannot be opened or has no such topic; the viewer has then told the user.
bool WinHelp(QWidget* owner, const std::string& helpFile, unsigned command, std::uint32_t data);

// While set, WinHelp tells listener instead of showing anything, and succeeds.
// An empty function restores the viewer.
void SetWinHelpListenerForTesting(std::function<void(const WinHelpCall&)> listener);
