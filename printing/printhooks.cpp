/*
 * Fills two main window hooks: one returns the dialog's result, the other reads the person's name
 * and position when called, not at installation.
 */
#include "printing/printhooks.h"

#include "chart/mainwindow.h"
#include "chart/mainwindowhooks.h"
#include "printing/printdialog.h"
#include "printing/printjob.h"

void InstallPrintHooks()
{
    TheMainWindowHooks().RunPrintDialog = [](MainWindow& mainWindow) {
        PrintDialog dialog(&mainWindow);
        return dialog.Execute();
    };
    TheMainWindowHooks().RunPrintJob = [](MainWindow& mainWindow) {
        RunPrintJob(&mainWindow, mainWindow.PersonName(), mainWindow.Position());
    };
}
