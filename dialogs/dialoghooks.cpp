/*
 * Fills the main window's hook record with functions that each build a dialog on the stack and run
 * it, and names the source of dialog icons.
 */
#include "dialogs/dialoghooks.h"

#include "chart/mainwindow.h"
#include "chart/mainwindowhooks.h"
#include "dialogs/aboutdialog.h"
#include "dialogs/peopledialog.h"
#include "dialogs/viewdialog.h"
#include "platform/dialog/dialogbuilder.h"
#include "resources/resourceimages.h"

void InstallDialogHooks()
{
    SetDialogIconSource(ResourceIcon);
    MainWindowHooks& hooks = TheMainWindowHooks();
    // The lambdas capture nothing and are given the window at each call, so they can be installed
    // before it exists.
    hooks.RunPeopleDialog = [](MainWindow& mainWindow) {
        PeopleDialog dialog(mainWindow);
        dialog.Execute();
    };
    hooks.RunViewDialog = [](MainWindow& mainWindow) {
        ViewDialog dialog(mainWindow);
        dialog.Execute();
    };
    hooks.RunAboutDialog = [](MainWindow& mainWindow) {
        AboutDialog dialog(&mainWindow);
        dialog.Execute();
    };
}
