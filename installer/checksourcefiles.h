#pragma once

// CheckSourceFiles, the step that makes sure, before anything is asked, that
// every file of the list is on the source disk.

#include "installer/installstate.h"

class QWidget;

// True when every source file can be opened for reading; otherwise logs and
// reports the first missing one (the message owned by owner) and gives false.
bool CheckSourceFiles(InstallState& state, QWidget* owner);
