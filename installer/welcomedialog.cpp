/*
 * Builds the installer's opening dialog from a fixed template and wires up one button itself.
 * Continue and Exit carry the standard IDOK and IDCANCEL and get no handler here, so ending the
 * dialog is left to the Dialog base.
 */
#include "installer/welcomedialog.h"

#include "installer/placedialog.h"
#include "installer/tellmemoredialog.h"

DialogTemplate WelcomeTemplate()
{
    DialogTemplate t;
    t.FontName = "MS Sans Serif";
    t.FontPointSize = 8;
    t.Style = DialogFrame;
    t.Place = {0, 0, 273, 139};
    // The three buttons are 54 wide and start 85 apart, at 25, 110 and 195, which leaves gaps of
    // 31; a longer label has to fit within that spacing.
    t.Controls = {
        {UnaddressedId, ControlKind::Icon, "ICON1", {17, 12, 0, 0}},
        {UnaddressedId, ControlKind::StaticText, "Welcome to Ondulor, the biorhythm program for Windows!", {55, 19, 210, 8}},
        {UnaddressedId, ControlKind::StaticText, "Press Continue if you want to go ahead and install Ondulor on your PC.",
         {25, 44, 240, 8}},
        {UnaddressedId, ControlKind::StaticText, "Press Tell me more! to find out more about Ondulor.", {25, 66, 240, 8}},
        {UnaddressedId, ControlKind::StaticText, "Press Exit if you do not want to proceed.", {25, 88, 240, 8}},
        {IDOK, ControlKind::DefPushButton, "&Continue", {25, 113, 54, 14}},
        {WelcomeDialog::TellMeMoreButton, ControlKind::PushButton, "&Tell me more!", {110, 113, 54, 14}},
        {IDCANCEL, ControlKind::PushButton, "&Exit", {195, 113, 54, 14}},
    };
    return t;
}

WelcomeDialog::WelcomeDialog(QWidget* parent)
    : Dialog(WelcomeTemplate(), parent)
{
    // The dialog has no caption; a screen reader names it by this.
    setAccessibleName(QStringLiteral("Welcome"));
    // The description is a temporary that lives until Execute returns, with this dialog as its
    // parent. Its result is dropped, so closing it does not end the welcome.
    OnClicked(WelcomeDialog::TellMeMoreButton, [this] {
        TellMeMoreDialog(this).Execute();
    });
}

void WelcomeDialog::SetupWindow()
{
    PlaceDialog(*this);
}
