#pragma once
// The dialog that asks where to install: its field (101) starts with the default
// directory, typed letters become capitals, and Continue checks the choice and
// makes the directory with ContinueTargetDialog, staying open when the user goes
// back or the directory cannot be made. Exit or Escape end it with 2, leaving
// TargetChosen false.
#include "installer/installstate.h"
#include "platform/dialog/dialog.h"

DialogTemplate TargetTemplate();

class TargetDialog final : public Dialog {
public:
    static constexpr int TargetDirField = 101;

    TargetDialog(InstallState& state, QWidget* parent);

protected:
    void SetupWindow() override;

private:
    void Continue();

    InstallState& State;
};
