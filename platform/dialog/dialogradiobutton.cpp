/*
 * On a click, an automatic button clears its group before checking itself, while a
 * program-switched one keeps its state.
 */
#include "platform/dialog/dialogradiobutton.h"

DialogRadioButton::DialogRadioButton(const QString& text, RadioSwitching switching, QWidget* parent)
    : QRadioButton(text, parent)
    , Switching(switching)
{
    setAutoExclusive(false);
}

void DialogRadioButton::nextCheckState()
{
    if (Switching == RadioSwitching::ByProgram)
        return;
    // Without SetGroup the loop is empty and only this button changes.
    for (DialogRadioButton* other : Group) {
        if (other != this)
            other->setChecked(false);
    }
    setChecked(true);
}
