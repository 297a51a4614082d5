/*
 * Builds three dialog layouts as plain values. Each function returns a caption, a font with its
 * point size, style flags, the dialog's rectangle and a list of controls with id, kind, text,
 * rectangle and sometimes extra styles. Rectangles hold left, top, width and height. An id counts
 * only within its own template: 105 is a push button in the view dialog and a combo box in the
 * people dialog. Code that fills a dialog finds the controls by these ids, so a changed id must
 * change there too.
 */
#include "sampletemplates.h"

#include "platform/dialog/notifications.h"

// Text control 100 is left empty for the dialog's own code to fill. It ends at 6 + 41 = 47, just
// above the buttons at 51. The icon has no width or height, so its rectangle only places it.
DialogTemplate ResetTemplate()
{
    return {
        "Reset colours",
        "Helv",
        8,
        DialogCaption | DialogSystemMenu | DialogModalFrame,
        {74, 174, 245, 85},
        {
            {100, ControlKind::StaticText, "", {50, 6, 185, 41}},
            {IDC_STATIC, ControlKind::Icon, "ICON3", {16, 14, 0, 0}},
            {1, ControlKind::DefPushButton, "&Yes", {68, 51, 40, 14}},
            {2, ControlKind::PushButton, "&No", {146, 51, 40, 14}},
            {101, ControlKind::AutoCheckBox, "&Disable this message in future", {73, 69, 111, 12}},
        },
    };
}

// Radio buttons 113 to 115 need consecutive ids, because the preview checks one of them by a
// range. List 104 reaches 76 + 84 = 160, past the dialog's height of 154 and over group 107: as in
// Windows resources, a drop-down list's height includes its opened list.
DialogTemplate ViewTemplate()
{
    return {
        "Ondulor: View",
        "Helv",
        8,
        DialogCaption | DialogModalFrame,
        {14, 59, 218, 154},
        {
            {126, ControlKind::GroupBox, "Show", {4, 3, 102, 38}},
            {101, ControlKind::AutoCheckBox, "&Legend", {11, 15, 36, 11}},
            {102, ControlKind::AutoCheckBox, "&Intuitional biorhythm", {11, 27, 78, 11}},
            {112, ControlKind::GroupBox, "Period visible", {4, 46, 102, 28}},
            {111, ControlKind::HorizontalScrollBar, "", {11, 60, 46, 9}},
            {109, ControlKind::StaticText, "31 days", {68, 61, 32, 9}},
            {116, ControlKind::GroupBox, "Curves", {4, 78, 102, 49}},
            {113, ControlKind::AutoRadioButton, "T&hin solid", {11, 91, 53, 10}},
            {114, ControlKind::AutoRadioButton, "Thic&k solid", {11, 102, 53, 10}},
            {115, ControlKind::AutoRadioButton, "&Broken", {11, 113, 53, 10}},
            {124, ControlKind::GroupBox, "Go to", {111, 3, 102, 55}},
            {125, ControlKind::AutoCheckBox, "&Today", {118, 14, 33, 12}},
            {121, ControlKind::StaticText, "Day", {118, 28, 22, 8}},
            {122, ControlKind::StaticText, "Month", {151, 28, 22, 8}},
            {123, ControlKind::StaticText, "Year", {185, 28, 22, 8}},
            {117, ControlKind::Edit, "", {118, 38, 22, 12}, StyleCentred},
            {118, ControlKind::Edit, "", {151, 38, 22, 12}, StyleCentred},
            {119, ControlKind::Edit, "", {185, 38, 22, 12}, StyleCentred},
            {103, ControlKind::GroupBox, "Colours", {111, 63, 102, 64}},
            {104, ControlKind::DropDownList, "", {117, 76, 90, 84}},
            {107, ControlKind::GroupBox, "Use default colours", {117, 91, 90, 31}},
            {105, ControlKind::PushButton, "Colo&ur", {124, 105, 33, 14}},
            {106, ControlKind::PushButton, "&Mono", {167, 105, 33, 14}},
            {1, ControlKind::DefPushButton, "&OK", {53, 134, 40, 14}},
            {2, ControlKind::PushButton, "&Cancel", {124, 134, 40, 14}},
        },
    };
}

// The simple combo box shows its list all the time, so its whole height takes up room: it ends at
// 17 + 54 = 71, clear of the group box at 81.
DialogTemplate PeopleTemplate()
{
    return {
        "Ondulor: People",
        "Helv",
        8,
        DialogCaption | DialogModalFrame,
        {67, 44, 161, 132},
        {
            {113, ControlKind::StaticText, "Name", {8, 3, 39, 10}},
            {105, ControlKind::SimpleComboBox, "", {8, 17, 93, 54}, StyleAutoHScroll | StyleDisableNoScroll},
            {109, ControlKind::GroupBox, "Date of birth", {8, 81, 93, 40}},
            {110, ControlKind::StaticText, "Day", {14, 93, 23, 8}},
            {111, ControlKind::StaticText, "Month", {42, 93, 23, 8}},
            {112, ControlKind::StaticText, "Year", {70, 93, 23, 8}},
            {106, ControlKind::Edit, "", {14, 105, 23, 12}, StyleCentred},
            {107, ControlKind::Edit, "", {42, 105, 23, 12}, StyleCentred},
            {108, ControlKind::Edit, "", {70, 105, 23, 12}, StyleCentred},
            {1, ControlKind::DefPushButton, "&OK", {112, 37, 40, 14}},
            {2, ControlKind::PushButton, "&Cancel", {112, 60, 40, 14}},
            {114, ControlKind::PushButton, "&Add", {112, 83, 40, 14}},
            {104, ControlKind::PushButton, "&Remove", {112, 106, 40, 14}},
        },
    };
}
