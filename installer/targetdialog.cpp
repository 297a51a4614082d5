/*
 * Builds the dialog that asks for the target directory and passes the user's choice on.
 * SetupWindow fills the field, and Continue hands its text to ContinueTargetDialog, which does the
 * checks and records the choice in the shared InstallState. The dialog itself only shows the text
 * that comes back and ends when the outcome is Close.
 */
#include "installer/targetdialog.h"

#include "installer/placedialog.h"
#include "installer/targetdir.h"

DialogTemplate TargetTemplate()
{
    DialogTemplate t;
    t.FontName = "MS Sans Serif";
    t.FontPointSize = 8;
    t.Style = DialogBorder | DialogModalFrame;
    t.Place = {0, 0, 226, 138};
    t.Controls = {
        {UnaddressedId, ControlKind::Icon, "ICON1", {11, 9, 0, 0}},
        {UnaddressedId, ControlKind::StaticText, "Please choose where you would like to install Ondulor...", {50, 11, 170, 16}},
        {TargetDialog::TargetDirField, ControlKind::Edit, "c:\\target", {48, 39, 130, 12}, StyleUpperCase | StyleAutoHScroll,
         MaxInstallText},
        {UnaddressedId, ControlKind::StaticText,
         "If you want to change the destination, type the disk letter and directory into the box. Press Continue "
         "when you are ready.",
         {18, 61, 200, 26}},
        {UnaddressedId, ControlKind::StaticText, "Press Exit if you want to quit the installation.", {17, 93, 200, 8}},
        {IDOK, ControlKind::DefPushButton, "&Continue", {50, 113, 50, 14}},
        {IDCANCEL, ControlKind::PushButton, "&Exit", {125, 113, 50, 14}},
    };
    return t;
}

// State is kept by reference, so it must outlive the dialog.
TargetDialog::TargetDialog(InstallState& state, QWidget* parent)
    : Dialog(TargetTemplate(), parent)
    , State(state)
{
    // The dialog has no caption; a screen reader names it by this.
    setAccessibleName(QStringLiteral("Where to install"));
    OnClicked(IDOK, [this] { Continue(); });
}

void TargetDialog::SetupWindow()
{
    PlaceDialog(*this);
    // Replaces the template's "c:\target"; the product "Ondulor" gives "C:\ONDULOR".
    SetDlgItemText(TargetDialog::TargetDirField, DefaultTargetDir(State.Product));
}

void TargetDialog::Continue()
{
    const TargetDialogResult result =
        ContinueTargetDialog(State, this, GetDlgItemText(TargetDialog::TargetDirField, MaxInstallText));
    // Written back on either outcome, since the path may have been completed: "C:\ONDULOR" returns
    // as "C:\ONDULOR\".
    SetDlgItemText(TargetDialog::TargetDirField, result.FieldText);
    // TargetChosen is already true here; CheckTargetDir returns that flag, not the dialog's
    // result.
    if (result.Outcome == TargetDialogOutcome::Close)
        EndDialog(IDOK);
}
