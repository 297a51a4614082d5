#pragma once

// The fatal input/output error: a file operation the program cannot go on without
// has failed, so the program stops at once. The report names the error number and
// its text on standard error, and the exit status is not zero. Nothing else runs
// but the reporter a program may set to show the report to its user as well (a
// message box): no clean-up, no further file operation.

#include <functional>
#include <string>

// The line FatalIoError prints, without the line end.
std::string FatalIoErrorText(int errorNumber);

[[noreturn]] void FatalIoError(int errorNumber);

// The exit status of a fatal input/output error.
inline constexpr int FatalIoExitStatus = 3;

// Sets the function that shows the report after it went to standard error; an
// empty one shows nothing more. It is given the error number and must not return
// into the failed operation: FatalIoError ends the process when it comes back.
void SetFatalIoErrorReporter(std::function<void(int)> reporter);
