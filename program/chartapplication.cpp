#include "program/chartapplication.h"

#include "app/chartsettings.h"
#include "app/settingsfile.h"
#include "app/startup.h"
#include "chart/mainwindow.h"
#include "platform/dialog/dialogbuilder.h"
#include "platform/privateprofile.h"
#include "platform/programfile.h"
#include "platform/singleinstance.h"
#include "resources/resourceimages.h"

#include <QTimer>
#include <QWidget>

ChartApplication::ChartApplication(int& argc, char** argv, ChartSettings& settings, MainWindowActions& actions)
    : Application("Ondulor", argc, argv)
    , Settings(settings)
    , Actions(actions)
{
    SetDesktopEntry(ONDULOR_DESKTOP_ID);
}

ChartApplication::~ChartApplication()
{
    Instance.reset();
    Settings.PrinterSetupData.clear();
    Settings.PrinterSetupData.shrink_to_fit();
}

void ChartApplication::CreateMainWindow()
{
    // Before the settings are read, so that of two copies started at once only one
    // reads them. A copy that cannot tell whether another runs goes on: its saves
    // still never write person keys over a list that another copy changed.
    Instance = std::make_unique<SingleInstance>(GetWindowsDirectory());
    if (Instance->Standing() == InstanceStanding::Another && Instance->BringRunningCopyForward()) {
        SetExitCodeWithoutWindow(0);
        return;
    }

    ChartSettings& settings = Settings;
    PrepareChartSettings(settings, ProfileFile::Load(SettingsFilePath()), ProgramFilePath(), DetectColourDisplay);
    // The dialogs show the program's own icons.
    SetDialogIconSource(ResourceIcon);
    SetMainWindow(std::make_unique<MainWindow>("Ondulor", settings, Actions));

    QWidget* window = TopWindow();
    Instance->Listen([window] {
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        window->show();
        window->raise();
        window->activateWindow();
    });
    // Once the window is up, so that the box has an owner to stand over.
    if (settings.SettingsUnreadable)
        QTimer::singleShot(0, window, [this, window] { TellUnreadableSettings(Settings, window); });
}
