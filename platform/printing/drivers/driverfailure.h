#pragma once

// Why a driver's job function failed, in words for the user: the one text of a
// driver module, kept until the next failure and answered by the FailureText
// entry of printerdriver.h. The program runs one job at a time on one thread.

#include <string>

// Records the reason of the failure about to be given.
void SetDriverFailure(std::string text);
// Forgets it, at the start of a job.
void ClearDriverFailure();
// The text, or an empty one.
const char* DriverFailureText();
// The system's words for an error number of errno.
std::string SystemErrorText(int error);
