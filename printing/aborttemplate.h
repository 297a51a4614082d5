#pragma once

// The dialog resource ABORT of a running print job: a line saying what is
// being done, the page number and the Cancel button. Data only; the caption is
// set when the job shows it.

#include "platform/dialog/dialogtemplate.h"

DialogTemplate AbortTemplate();
