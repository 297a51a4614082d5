#pragma once
// The welcome dialog that opens the installer: Continue (1) ends it with 1 and
// the run begins, Exit (2) or Escape end it with 2, and "Tell me more!" (101)
// shows the product's description and leaves the welcome open.
#include "platform/dialog/dialog.h"

inline constexpr int IDC_TELLMEMORE = 101;

DialogTemplate WelcomeTemplate();

class WelcomeDialog final : public Dialog {
public:
    explicit WelcomeDialog(QWidget* parent);

protected:
    void SetupWindow() override;
};
