#pragma once

// The full path of the running program file, with symbolic links resolved, as the
// program looks for its help and message files beside itself.

#include <string>

std::string ProgramFilePath();
