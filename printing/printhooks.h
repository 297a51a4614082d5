#pragma once

// Connects printing to the main window: its Print button runs the Print dialog
// modally with the main window as parent and, when the user chose Print, the
// print job of the selected person. Called once at start, before the main window
// is made.

void InstallPrintHooks();
