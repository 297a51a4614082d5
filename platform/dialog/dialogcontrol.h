#pragma once

// A control as a built dialog knows it: the id and kind of its template and the
// widget made for it, which the dialog owns through the toolkit's parent.

#include "platform/dialog/controltemplate.h"

class QWidget;

struct DialogControl {
    int Id = -1;
    ControlKind Kind = ControlKind::StaticText;
    QWidget* Widget = nullptr;
};
