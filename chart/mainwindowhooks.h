#pragma once

// The places where the main window hands over to the dialogs, the interpretation
// window and printing, which live in other parts of the program. Each part sets
// its hook once when it is linked in; a hook that is not set does nothing, so the
// main window works (and its buttons are harmless) before those parts exist.

#include "model/calendar.h"

#include <functional>

class MainWindow;

struct MainWindowHooks {
    std::function<void(MainWindow&)> RunPeopleDialog;
    std::function<void(MainWindow&)> RunViewDialog;
    // The Print dialog's result: 1 when the user chose Print.
    std::function<int(MainWindow&)> RunPrintDialog;
    std::function<void(MainWindow&)> RunPrintJob;
    std::function<void(MainWindow&)> RunAboutDialog;
    // Shows the interpretation of a day, opening its window when it is closed.
    std::function<void(MainWindow&, DayNumber)> ShowInterpretation;
    // Closes the interpretation window when there is no person left to interpret.
    std::function<void(MainWindow&)> CloseInterpretation;
};

// The one set of hooks of the program.
MainWindowHooks& TheMainWindowHooks();
