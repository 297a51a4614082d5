#pragma once

// The life of the install log C:\Install.LOG: created empty with the start time
// as its first line, ended with "End of installation", and deleted when the
// installation succeeded. A failed installation leaves it behind for the user.
// Any failure on the way ends the program with the fatal input/output error.

#include "installer/installstate.h"

#include <string>
#include <string_view>

inline constexpr std::string_view InstallLogPath = "C:\\Install.LOG";

// "Started installation on 2026/3/5 at 9:7:3", from the current date and time.
std::string StartedLine();

// Creates the log and writes its first line.
void OpenInstallLog(InstallState& state);

// Writes the last line and closes the log; deletes it when succeeded.
void EndInstallLog(InstallState& state, bool succeeded);
