/*
 * Lays out the View dialog in two columns, with the display boxes, the period and the curve style
 * on the left, the go-to date and the colours on the right, and OK and Cancel beneath. Controls
 * that ViewDialog addresses take their ids from its constants; the group boxes and field labels
 * have plain numbers. The three curve buttons use the stored line types as ids, so the id of the
 * chosen button can be saved as it is.
 */
#include "dialogs/templates/viewtemplate.h"

#include "dialogs/viewdialog.h"
#include "platform/messagebox.h"

DialogTemplate ViewTemplate()
{
    // Each letter marked with & occurs once: Today has T, so Thin solid takes h and Thick solid k,
    // and Colour takes u. A new control needs a letter still free. SetupWindow overwrites the
    // period text through ShowPeriod.
    return {
        "Ondulor: View",
        "Helv",
        8,
        DialogCaption | DialogModalFrame,
        {14, 59, 218, 164},
        {
            {126, ControlKind::GroupBox, "Show", {4, 3, 102, 38}},
            {ViewDialog::LegendBox, ControlKind::AutoCheckBox, "&Legend", {11, 15, 36, 11}},
            {ViewDialog::IntuitionalBox, ControlKind::AutoCheckBox, "&Intuitional biorhythm", {11, 27, 78, 11}},
            {112, ControlKind::GroupBox, "Period visible", {4, 46, 102, 38}},
            {ViewDialog::PeriodBar, ControlKind::HorizontalScrollBar, "", {8, 58, 94, 10}},
            {ViewDialog::PeriodText, ControlKind::StaticText, "31 days", {8, 71, 94, 9}, StyleCentred},
            {116, ControlKind::GroupBox, "Curves", {4, 88, 102, 49}},
            {DisplayThinSolid, ControlKind::AutoRadioButton, "T&hin solid", {11, 101, 53, 10}},
            {DisplayThickSolid, ControlKind::AutoRadioButton, "Thic&k solid", {11, 112, 53, 10}},
            {DisplayBroken, ControlKind::AutoRadioButton, "&Broken", {11, 123, 53, 10}},
            {124, ControlKind::GroupBox, "Go to", {111, 3, 102, 55}},
            {ViewDialog::TodayBox, ControlKind::AutoCheckBox, "&Today", {118, 14, 33, 12}},
            {121, ControlKind::StaticText, "Day", {118, 28, 22, 8}},
            {122, ControlKind::StaticText, "Month", {151, 28, 22, 8}},
            {123, ControlKind::StaticText, "Year", {185, 28, 22, 8}},
            {ViewDialog::GoToDayField, ControlKind::Edit, "", {118, 38, 22, 12}, StyleCentred},
            {ViewDialog::GoToMonthField, ControlKind::Edit, "", {151, 38, 22, 12}, StyleCentred},
            {ViewDialog::GoToYearField, ControlKind::Edit, "", {185, 38, 22, 12}, StyleCentred},
            {103, ControlKind::GroupBox, "Colours", {111, 63, 102, 74}},
            {ViewDialog::ColourList, ControlKind::DropDownList, "", {117, 76, 90, 84}},
            {107, ControlKind::GroupBox, "Use default colours", {117, 96, 90, 36}},
            {ViewDialog::ColourResetButton, ControlKind::PushButton, "Colo&ur", {124, 112, 33, 14}},
            {ViewDialog::MonoResetButton, ControlKind::PushButton, "&Mono", {167, 112, 33, 14}},
            {IDOK, ControlKind::DefPushButton, "&OK", {53, 144, 40, 14}},
            {IDCANCEL, ControlKind::PushButton, "&Cancel", {124, 144, 40, 14}},
        },
    };
}
