/*
 * Shows the question it was given and ends with IDYES or IDNO, so the caller never sees the button
 * ids IDOK and IDCANCEL.
 */
#include "dialogs/resetdialog.h"

#include "app/chartsettings.h"
#include "app/settingsfile.h"
#include "dialogs/templates/resettemplate.h"

#include <utility>

ResetDialog::ResetDialog(QWidget* parent, ChartSettings& settings, std::string question, ResetWarning warning)
    : Dialog(ResetTemplate(), parent)
    , Settings(settings)
    , Question(std::move(question))
    , Warning(warning)
{
}

void ResetDialog::SetupWindow()
{
    SetDlgItemText(QuestionText, Question);
}

void ResetDialog::Command(int id, int code)
{
    // Other notifications go to the base class. Ticking the box therefore saves nothing by itself;
    // its state is read when an answer is given.
    if (code != BN_CLICKED || (id != IDOK && id != IDCANCEL)) {
        Dialog::Command(id, code);
        return;
    }
    // The box counts for No as much as for Yes: the user asked not to be asked again.
    if (IsDlgButtonChecked(DisableWarningBox) == BST_CHECKED) {
        ChartSettings& settings = Settings;
        if (Warning == ResetWarning::Display)
            settings.DisplayResetWarning = false;
        else
            settings.PrintResetWarning = false;
        SaveSettings(GroupResetWarnings, settings);
    }
    EndDialog(id == IDOK ? IDYES : IDNO);
}
