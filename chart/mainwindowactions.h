#pragma once

// What the main window does through the rest of the program: the dialogs,
// printing and the interpretation, which are built on top of the chart and so
// cannot be reached from it. The code that builds the main window hands it one
// set of actions, which outlives the window; the program's own set runs the real
// dialogs and windows, a test's set records what the window asked for.

#include "model/calendar.h"

class MainWindow;

class MainWindowActions {
public:
    virtual ~MainWindowActions() = default;

    // The People, View and About dialogs, modal, with the main window as parent.
    virtual void RunPeopleDialog(MainWindow& mainWindow) = 0;
    virtual void RunViewDialog(MainWindow& mainWindow) = 0;
    virtual void RunAboutDialog(MainWindow& mainWindow) = 0;
    // The Print dialog's result: 1 when the user chose Print.
    virtual int RunPrintDialog(MainWindow& mainWindow) = 0;
    // Prints the selected person's chart as the Print dialog left the options.
    virtual void PrintSelectedPerson(MainWindow& mainWindow) = 0;

    // Whether the interpretation window is open, so that the main window's moves
    // of the selected day and person are followed by it.
    virtual bool InterpretationOpen() const = 0;
    // Shows the interpretation of a day, opening its window when it is closed.
    virtual void ShowInterpretation(MainWindow& mainWindow, DayNumber day) = 0;
    // Closes the interpretation window, as when there is no person left to interpret.
    virtual void CloseInterpretation() = 0;
};
