#pragma once

// The program proper, a module of its own (ONDULOR.DLL, beside the program file):
// the toolkit, the windows, the dialogs, printing and the interpretation. The
// program file itself answers the command line, checks the display and hands
// over to a running copy (handover.h) with no library of windows, so a second
// copy ends having loaded none of them; only a copy that is to run, or that
// must tell the user it cannot hand over, loads the module.

class HeldDisplayConnection;
struct HandOver;

// The module's one export: runs the program and gives its exit status. A hand-over
// that failed (its Outcome set) is told in a box; otherwise the program runs
// with the instance's hold on the settings folder, which it takes over. The
// display check's connection is closed once the toolkit has its own.
using RunOndulorFunction = int (*)(int& argc, char** argv, HandOver& handOver, HeldDisplayConnection& display);
inline constexpr const char* RunOndulorEntry = "RunOndulor";

// The module's file, in the folder of the program file.
inline constexpr const char* ProgramModuleFile = "ONDULOR.DLL";

// Loads the module beside the running program file and runs it. When the module
// is missing or cannot be loaded: one line on the standard error naming it and
// why, and status 1.
int RunProgramModule(int& argc, char** argv, HandOver& handOver, HeldDisplayConnection& display);
