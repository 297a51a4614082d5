#pragma once
// The welcome dialog that opens the installer: Continue (1) ends it with 1 and
// the run begins, Exit (2) or Escape end it with 2, and "Tell me more!" (101)
// shows the product's description and leaves the welcome open.
#include "platform/dialog/dialog.h"

DialogTemplate WelcomeTemplate();

class WelcomeDialog final : public Dialog {
public:
    static constexpr int TellMeMoreButton = 101;

    explicit WelcomeDialog(QWidget* parent);

protected:
    void SetupWindow() override;
};
