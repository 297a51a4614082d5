/*
 * Builds the main window on settings and actions owned by the caller, and ties it to this copy's
 * SingleInstance. The constructor just stores what it is given and sets the desktop entry;
 * CreateMainWindow does the rest, and the destructor undoes the listener, the instance and the
 * printer data.
 */
#include "program/chartapplication.h"

#include "app/chartsettings.h"
#include "app/settingsfile.h"
#include "app/startup.h"
#include "chart/mainwindow.h"
#include "platform/dialog/dialogbuilder.h"
#include "platform/privateprofile.h"
#include "platform/programfile.h"
#include "platform/raiserequestlistener.h"
#include "platform/singleinstance.h"
#include "platform/window/ownedwindow.h"
#include "resources/resourceimages.h"

#include <QTimer>
#include <QWidget>

ChartApplication::ChartApplication(int& argc, char** argv, ChartSettings& settings, MainWindowActions& actions,
                                   std::unique_ptr<SingleInstance> instance)
    : Application("Ondulor", argc, argv)
    , Settings(settings)
    , Actions(actions)
    , Instance(std::move(instance))
{
    SetDesktopEntry(ONDULOR_DESKTOP_ID);
}

ChartApplication::~ChartApplication()
{
    // The listener was given a reference to the instance, so it must go first.
    Listener.reset();
    Instance.reset();
    Settings.PrinterSetupData.clear();
    Settings.PrinterSetupData.shrink_to_fit();
}

void ChartApplication::CreateMainWindow()
{
    ChartSettings& settings = Settings;
    PrepareChartSettings(settings, ProfileFile::Load(SettingsFilePath()), ProgramFilePath(), DetectColourDisplay);
    // The dialogs show the program's own icons.
    SetDialogIconSource(ResourceIcon);
    SetMainWindow(std::make_unique<MainWindow>("Ondulor", settings, Actions));

    QWidget* window = TopWindow();
    // Instance must not be null here, as it is dereferenced; the raise callback keeps a plain
    // pointer to the window.
    Listener = std::make_unique<RaiseRequestListener>(*Instance, [window] { BringForward(*window); });
    // Once the window is up, so that the box has an owner to stand over.
    if (settings.SettingsUnreadable)
        QTimer::singleShot(0, window, [this, window] { TellUnreadableSettings(Settings, window); });
}
