#pragma once

// The dialog resource VIEW: the screen view options. It is data only: the
// caption, frame, place and size in dialog units and every control with its id,
// kind, text and place, from which the dialog layer builds the widgets. It holds
// no behaviour; the dialog class that runs it does.

#include "platform/dialog/dialogtemplate.h"

DialogTemplate ViewTemplate();
