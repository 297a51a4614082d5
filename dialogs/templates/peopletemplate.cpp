/*
 * Places the controls of the People dialog: the name box above the date fields on the left, the
 * buttons in a column on the right. PeopleDialog attaches its handlers to the same id constants,
 * so a control given another id here would no longer reach its handler.
 */
#include "dialogs/templates/peopletemplate.h"

#include "dialogs/peopledialog.h"
#include "platform/messagebox.h"

DialogTemplate PeopleTemplate()
{
    // Each date label shares the left edge and width of the field below it, at 14, 42 and 70, so a
    // field and its label move together.
    return {
        "Ondulor: People",
        "Helv",
        8,
        DialogCaption | DialogModalFrame,
        {67, 44, 161, 132},
        {
            {113, ControlKind::StaticText, "Name", {8, 3, 39, 10}},
            {PeopleDialog::NameBox, ControlKind::SimpleComboBox, "", {8, 17, 93, 54}, StyleAutoHScroll | StyleDisableNoScroll},
            {109, ControlKind::GroupBox, "Date of birth", {8, 81, 93, 40}},
            {110, ControlKind::StaticText, "Day", {14, 93, 23, 8}},
            {111, ControlKind::StaticText, "Month", {42, 93, 23, 8}},
            {112, ControlKind::StaticText, "Year", {70, 93, 23, 8}},
            {PeopleDialog::DayField, ControlKind::Edit, "", {14, 105, 23, 12}, StyleCentred},
            {PeopleDialog::MonthField, ControlKind::Edit, "", {42, 105, 23, 12}, StyleCentred},
            {PeopleDialog::YearField, ControlKind::Edit, "", {70, 105, 23, 12}, StyleCentred},
            {IDOK, ControlKind::DefPushButton, "&OK", {112, 37, 40, 14}},
            {IDCANCEL, ControlKind::PushButton, "&Cancel", {112, 60, 40, 14}},
            {PeopleDialog::AddButton, ControlKind::PushButton, "&Add", {112, 83, 40, 14}},
            {PeopleDialog::RemoveButton, ControlKind::PushButton, "&Remove", {112, 106, 40, 14}},
        },
    };
}
