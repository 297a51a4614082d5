#pragma once

// The main window's actions as the program runs them: the People, View, About
// and Print dialogs, modal, with the main window as parent; the print job of the
// selected person when the user chose Print; and the program's one
// interpretation window, which follows the main window's selected person and day.
// The program makes one set before its application object, so that the set
// outlives the main window, and hands it the program's one ChartSettings, which
// the set hands on to every dialog and window it opens.

#include "chart/mainwindowactions.h"
#include "interpretation/interpretationdisplay.h"

struct ChartSettings;

class ChartActions final : public MainWindowActions {
public:
    // The settings outlive the actions.
    explicit ChartActions(ChartSettings& settings);

    void RunPeopleDialog(MainWindow& mainWindow) override;
    void RunViewDialog(MainWindow& mainWindow) override;
    void RunAboutDialog(MainWindow& mainWindow) override;
    int RunPrintDialog(MainWindow& mainWindow) override;
    void PrintSelectedPerson(MainWindow& mainWindow) override;

    bool InterpretationOpen() const override;
    void ShowInterpretation(MainWindow& mainWindow, DayNumber day) override;
    void CloseInterpretation() override;

private:
    ChartSettings& Settings;
    InterpretationDisplay Display;
};
