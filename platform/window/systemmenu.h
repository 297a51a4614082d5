#pragma once

// A window's own system menu. The desktop's window menu cannot be extended by a
// program, so a window that needs items of its own carries this menu instead:
// Restore, Minimize, Maximize and Close, to which the program appends separators
// and items with command numbers. Choosing any item hands its command to the
// window's handler; DefaultSystemCommand carries out the standard ones.
//
// ControlMenuButton is the small button that opens it, placed by the window
// wherever it has room; Alt+Minus (and Alt+Space, where the desktop leaves it
// to the program) opens the menu from the keyboard.

#include <QToolButton>

#include <functional>
#include <string>

class QMenu;

inline constexpr unsigned SC_SIZE = 0xF000;
inline constexpr unsigned SC_MOVE = 0xF010;
inline constexpr unsigned SC_MINIMIZE = 0xF020;
inline constexpr unsigned SC_MAXIMIZE = 0xF030;
inline constexpr unsigned SC_CLOSE = 0xF060;
inline constexpr unsigned SC_RESTORE = 0xF120;

// Carries out a standard system command on window; false for any other command.
bool DefaultSystemCommand(QWidget& window, unsigned command);

class ControlMenuButton final : public QToolButton {
public:
    using CommandHandler = std::function<void(unsigned command)>;

    // A button on window that opens its system menu; handler gets every command.
    ControlMenuButton(QWidget& window, CommandHandler handler);

    void AppendSeparator();
    void AppendItem(const std::string& text, unsigned command);

    // Opens the menu under the button, as a click does, and returns when it closes.
    void OpenMenu();
    QMenu& Menu() const { return *SystemMenu; }
    // The command of the item highlighted in the open menu; 0 when it is closed.
    unsigned ActiveCommand() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddCommand(const QString& text, unsigned command);

    QWidget* Window = nullptr;
    CommandHandler Handler;
    QMenu* SystemMenu = nullptr; // owned by the button
};
