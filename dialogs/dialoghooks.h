#pragma once

// Connects the dialogs to the main window: its People and View buttons and the
// About item of its system menu run the dialogs of this folder, modally, with the
// main window as parent. Called once at start, before the main window is made;
// it also tells the dialog layer where the program's icons are.

void InstallDialogHooks();
