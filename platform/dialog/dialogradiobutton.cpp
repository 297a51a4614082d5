/*
 * A click either switches the button's whole group here or leaves every state to the program.
 */
#include "platform/dialog/dialogradiobutton.h"

#include "platform/window/accessibleroles.h"

DialogRadioButton::DialogRadioButton(const QString& text, RadioSwitching switching, QWidget* parent)
    : QRadioButton(text, parent)
    , Switching(switching)
{
    setAutoExclusive(false);
    setProperty(ProgramRadioButtonProperty, true);
}

void DialogRadioButton::nextCheckState()
{
    // Qt still emits clicked after this return, so a bound handler can do the switching.
    if (Switching == RadioSwitching::ByProgram)
        return;
    for (DialogRadioButton* other : Group) {
        if (other != this)
            other->setChecked(false);
    }
    setChecked(true);
}
