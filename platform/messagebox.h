#pragma once

// Message boxes and beeps, the one way the program speaks to the user in a box.
// Every call goes through here so that tests can answer the box and hear the beep
// instead of a person.

#include <functional>
#include <string>
#include <string_view>

class QWidget;

// Buttons.
inline constexpr unsigned MB_OK = 0x0000;
inline constexpr unsigned MB_OKCANCEL = 0x0001;
inline constexpr unsigned MB_YESNOCANCEL = 0x0003;
inline constexpr unsigned MB_YESNO = 0x0004;
// Icons, which are also the sounds of MessageBeep.
inline constexpr unsigned MB_ICONSTOP = 0x0010;
inline constexpr unsigned MB_ICONQUESTION = 0x0020;
inline constexpr unsigned MB_ICONEXCLAMATION = 0x0030;
inline constexpr unsigned MB_ICONINFORMATION = 0x0040;
// The second button is the default.
inline constexpr unsigned MB_DEFBUTTON2 = 0x0100;

// Answers.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

struct MessageBoxCall {
    std::string Text;
    std::string Caption;
    unsigned Flags = 0;
};

// Shows a modal box owned by owner (or the active window when owner is null) and
// gives the button chosen. Escape or closing the box answers Cancel, or No when
// there is no Cancel button, or OK in a box with OK alone.
int MessageBox(QWidget* owner, std::string_view text, std::string_view caption, unsigned flags);

// The sound of the given icon.
void MessageBeep(unsigned flags);

// While set, MessageBox asks answerer instead of showing a box, and MessageBeep
// tells listener instead of sounding. An empty function restores the real ones.
void SetMessageBoxAnswererForTesting(std::function<int(const MessageBoxCall&)> answerer);
void SetMessageBeepListenerForTesting(std::function<void(unsigned)> listener);
