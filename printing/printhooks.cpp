#include "printing/printhooks.h"

#include "chart/mainwindow.h"
#include "chart/mainwindowhooks.h"
#include "printing/printdialog.h"

void InstallPrintHooks()
{
    TheMainWindowHooks().RunPrintDialog = [](MainWindow& mainWindow) {
        PrintDialog dialog(&mainWindow);
        return dialog.Execute();
    };
}
