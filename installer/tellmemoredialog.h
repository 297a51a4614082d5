#pragma once
// The short description of the product that the welcome dialog offers; it has
// only OK.
#include "platform/dialog/dialog.h"

DialogTemplate TellMeMoreTemplate();

class TellMeMoreDialog final : public Dialog {
public:
    explicit TellMeMoreDialog(QWidget* parent);

protected:
    void SetupWindow() override;
};
