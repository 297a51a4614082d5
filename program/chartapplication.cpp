#include "program/chartapplication.h"

#include "app/chartsettings.h"
#include "app/settingsfile.h"
#include "app/startup.h"
#include "chart/mainwindow.h"
#include "platform/dialog/dialogbuilder.h"
#include "platform/modulefile.h"
#include "platform/privateprofile.h"
#include "platform/singleinstance.h"
#include "platform/window/ownedwindow.h"
#include "resources/resourceimages.h"

#include <QTimer>
#include <QWidget>

ChartApplication::ChartApplication(int& argc, char** argv, MainWindowActions& actions,
                                   std::unique_ptr<SingleInstance> instance)
    : Application("Ondulor", argc, argv)
    , Actions(actions)
    , Instance(std::move(instance))
{
    SetDesktopEntry(ONDULOR_DESKTOP_ID);
}

ChartApplication::~ChartApplication()
{
    Instance.reset();
    TheSettings().PrinterSetupData.clear();
    TheSettings().PrinterSetupData.shrink_to_fit();
}

void ChartApplication::CreateMainWindow()
{
    ChartSettings& settings = TheSettings();
    PrepareChartSettings(settings, ProfileFile::Load(SettingsFilePath()), GetModuleFileName(), DetectColourDisplay);
    // The dialogs show the program's own icons.
    SetDialogIconSource(ResourceIcon);
    SetMainWindow(std::make_unique<MainWindow>("Ondulor", Actions));

    QWidget* window = TopWindow();
    Instance->Listen([window] { BringForward(*window); });
    // Once the window is up, so that the box has an owner to stand over.
    if (settings.SettingsUnreadable)
        QTimer::singleShot(0, window, [window] { TellUnreadableSettings(TheSettings(), window); });
}
