/*
 * Lays out the reset question with its icon, two buttons and check box; the question text is empty
 * because ResetDialog::SetupWindow fills it in.
 */
#include "dialogs/templates/resettemplate.h"

#include "dialogs/resetdialog.h"
#include "platform/dialog/notifications.h"
#include "platform/messagebox.h"

DialogTemplate ResetTemplate()
{
    // Yes and No carry IDOK and IDCANCEL, which ResetDialog::Command turns into IDYES and IDNO.
    return {
        "Reset colours",
        "Helv",
        8,
        DialogCaption | DialogSystemMenu | DialogModalFrame,
        {74, 174, 245, 85},
        {
            {ResetDialog::QuestionText, ControlKind::StaticText, "", {50, 6, 185, 41}},
            {UnaddressedId, ControlKind::Icon, "ICON3", {16, 14, 0, 0}},
            {IDOK, ControlKind::DefPushButton, "&Yes", {68, 51, 40, 14}},
            {IDCANCEL, ControlKind::PushButton, "&No", {146, 51, 40, 14}},
            {ResetDialog::DisableWarningBox, ControlKind::AutoCheckBox, "&Disable this message in future", {73, 69, 111, 12}},
        },
    };
}
