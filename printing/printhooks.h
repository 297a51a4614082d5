#pragma once

// Connects printing to the main window: its Print button runs the Print dialog
// modally with the main window as parent and gives the dialog's result, 1 when
// the user chose Print. Called once at start, before the main window is made.
// The print job itself is not started here.

void InstallPrintHooks();
