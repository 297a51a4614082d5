#include "platform/dialog/dropdownlist.h"

#include <QWheelEvent>

DropDownList::DropDownList(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(false);
    connect(this, &QComboBox::activated, this, [this] {
        if (!Wheeling && Picked)
            Picked();
    });
}

void DropDownList::wheelEvent(QWheelEvent* event)
{
    // The toolkit reports the wheel's change of item as an activation too.
    Wheeling = true;
    QComboBox::wheelEvent(event);
    Wheeling = false;
}
