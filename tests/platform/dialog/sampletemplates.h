#pragma once

// Templates of three of the charting program's dialogs, written down as their
// resources give them, to prove the dialog layer on real layouts: the colour
// reset question, the view options and the names database.

#include "platform/dialog/dialogtemplate.h"

DialogTemplate ResetTemplate();
DialogTemplate ViewTemplate();
DialogTemplate PeopleTemplate();
