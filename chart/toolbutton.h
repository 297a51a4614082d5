#pragma once

// One picture button of the main window's tool bar. It draws nothing itself: its
// owner draws it (the released or the pressed bitmap) through the drawer it is
// given, as an owner-drawn button. A right click on it asks for the help of its
// topic instead of pressing it. It never takes the keyboard focus, so the keys
// stay with the main window.
//
// The table ToolBar says, for each place on the bar, the command, the key, the
// bitmaps and the help topic.

#include "app/helpcontexts.h"

#include <QAbstractButton>

#include <array>
#include <functional>

class DeviceContext;
struct Rect;

// Control ids of the buttons, which are also their commands.
inline constexpr int PeopleButtonId = 100;
inline constexpr int ViewButtonId = 200;
inline constexpr int PrintButtonId = 300;
inline constexpr int InterpretButtonId = 400;
inline constexpr int HelpButtonId = 500;

inline constexpr int ToolButtonWidth = 52;
inline constexpr int ToolButtonHeight = 42;
inline constexpr int ToolButtonCount = 5;

struct ToolBarEntry {
    int ControlId = 0;
    const char* Text = "";       // its underlined letter is the key
    const char* BitmapBase = ""; // + "UP" or "DOWN"
    int HelpContext = 0;         // of a right click
};

inline constexpr std::array<ToolBarEntry, ToolButtonCount> ToolBar = {{
    {PeopleButtonId, "&People", "PEOPLE", PeopleHelpContext},
    {ViewButtonId, "&View", "VIEW", ViewHelpContext},
    {InterpretButtonId, "&Interpret", "INTERP", InterpretationHelpContext},
    {PrintButtonId, "P&rint", "PRINT", PrintHelpContext},
    {HelpButtonId, "&Help", "HELP", HelpOnHelpContext},
}};

// The letter after the "&" of text, or 0.
char ToolBarKeyLetter(const char* text);

class ToolButton final : public QAbstractButton {
public:
    // Draws the button: its control id, whether it is pressed, the context and
    // the button's rectangle.
    using Drawer = std::function<void(int controlId, bool pressed, DeviceContext& dc, const Rect& rect)>;
    using HelpHandler = std::function<void(int index)>;

    ToolButton(QWidget* parent, int controlId, int index, Drawer drawer, HelpHandler help);

    int ControlId() const { return Id; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int Id = 0;
    int Position = 0;
    Drawer Draw;
    HelpHandler Help;
};
