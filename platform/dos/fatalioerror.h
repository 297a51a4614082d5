#pragma once

// The fatal input/output error: a file operation the program cannot go on without
// has failed, so the program stops at once. The report names the error number and
// its text on standard error, and the exit status is not zero. Nothing else runs:
// no message box, no clean-up, no further file operation.

#include <string>

// The line FatalIoError prints, without the line end.
std::string FatalIoErrorText(int errorNumber);

[[noreturn]] void FatalIoError(int errorNumber);

// The exit status of a fatal input/output error.
inline constexpr int FatalIoExitStatus = 3;
