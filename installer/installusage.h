#pragma once

// What `install --help` and `install --version` print: what the installer does,
// the folders and files it reads and writes, the environment it reads, and its
// version and licence.

#include "platform/commandline.h"

CommandLineTexts InstallUsage();
