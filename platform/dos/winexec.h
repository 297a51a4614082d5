#pragma once

// Starting another program by its DOS path, as WinExec does. The program runs on
// its own, detached: it outlives the caller, and the caller does not wait for it.
// The first word of the command line is the program's DOS path, the rest are its
// arguments, separated by blanks; a program path with blanks in it is written in
// double quotes ("C:\MY APPS\PROG" ARG). The program starts in its own folder.

#include <string_view>

// How the program's window is to be shown; only the normal way exists here.
inline constexpr int SW_SHOWNORMAL = 1;

// Values above 31 mean the program was started; 2 means it was not found, 11 that
// it could not be started.
inline constexpr unsigned WinExecFileNotFound = 2;
inline constexpr unsigned WinExecNotStarted = 11;
inline constexpr unsigned WinExecStarted = 33;

unsigned WinExec(std::string_view commandLine, int show);
