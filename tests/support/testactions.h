#pragma once

// The main window's actions as a test gives them: each runs the test's function
// when the test has set one and otherwise does nothing, and the interpretation
// counts as open while InterpretationIsOpen says so. A test sets the functions it
// watches, before or after it opens the window.

#include "chart/mainwindowactions.h"

#include <functional>

class TestActions final : public MainWindowActions {
public:
    std::function<void(MainWindow&)> PeopleDialog;
    std::function<void(MainWindow&)> ViewDialog;
    std::function<void(MainWindow&)> AboutDialog;
    std::function<int(MainWindow&)> PrintDialog; // the dialog's result; 2 (Cancel) unless set
    std::function<void(MainWindow&)> PrintJob;
    std::function<void(MainWindow&, DayNumber)> Interpretation;
    std::function<void()> InterpretationClosed;
    bool InterpretationIsOpen = false;

    void RunPeopleDialog(MainWindow& mainWindow) override { Run(PeopleDialog, mainWindow); }
    void RunViewDialog(MainWindow& mainWindow) override { Run(ViewDialog, mainWindow); }
    void RunAboutDialog(MainWindow& mainWindow) override { Run(AboutDialog, mainWindow); }
    int RunPrintDialog(MainWindow& mainWindow) override { return PrintDialog ? PrintDialog(mainWindow) : 2; }
    void PrintSelectedPerson(MainWindow& mainWindow) override { Run(PrintJob, mainWindow); }
    bool InterpretationOpen() const override { return InterpretationIsOpen; }
    void ShowInterpretation(MainWindow& mainWindow, DayNumber day) override
    {
        if (Interpretation)
            Interpretation(mainWindow, day);
    }
    void CloseInterpretation() override
    {
        if (InterpretationClosed)
            InterpretationClosed();
    }

private:
    static void Run(const std::function<void(MainWindow&)>& action, MainWindow& mainWindow)
    {
        if (action)
            action(mainWindow);
    }
};
