#pragma once

// The question before a colour scheme is reset: the question text beside the
// exclamation icon, Yes and No, and the box "Disable this message in future".
// Ticking the box switches the warning of its scheme off and saves that at
// once, whichever answer the user gives; Escape and the close button answer No.
//
// It does not reset anything itself; ConfirmColourReset runs it and the reset
// that asked acts on the answer.

#include "dialogs/colourschemes.h"
#include "platform/dialog/dialog.h"

#include <string>

class ResetDialog final : public Dialog {
public:
    ResetDialog(QWidget* parent, ChartSettings& settings, std::string question, ResetWarning warning);

    // The ids of the dialog's own controls.
    static constexpr int QuestionText = 100;
    static constexpr int DisableWarningBox = 101;

protected:
    void SetupWindow() override;
    void Command(int id, int code) override;

private:
    ChartSettings& Settings;
    std::string Question;
    ResetWarning Warning = ResetWarning::Display;
};
