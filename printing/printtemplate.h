#pragma once

// The dialog resource PRINT: the print options, margins, curve style and print
// colours. It is data only: the caption, frame, place and size in dialog units
// and every control with its id, kind, text and place, from which the dialog
// layer builds the widgets. It holds no behaviour; the print dialog does.

#include "platform/dialog/dialogtemplate.h"

DialogTemplate PrintTemplate();
