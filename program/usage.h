#pragma once

// What `ondulor --help` and `ondulor --version` print: what the program does,
// where it keeps its names database, the environment it reads, and its version
// and licence.

#include "platform/commandline.h"

CommandLineTexts OndulorUsage();
