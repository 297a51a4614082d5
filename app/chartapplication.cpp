/*
 * Fills the shared settings record and installs the hooks before building the main window, because
 * windows read that record directly.
 */
#include "app/chartapplication.h"

#include "app/chartsettings.h"
#include "app/settingsfile.h"
#include "app/startup.h"
#include "chart/mainwindow.h"
#include "dialogs/dialoghooks.h"
#include "interpretation/interpretationhooks.h"
#include "platform/modulefile.h"
#include "platform/privateprofile.h"
#include "printing/printhooks.h"

ChartApplication::ChartApplication(int& argc, char** argv)
    : Application("Ondulor", argc, argv)
{
    SetDesktopEntry(ONDULOR_DESKTOP_ID);
}

ChartApplication::~ChartApplication()
{
    TheSettings().PrinterSetupData.clear();
    // clear() keeps the vector's capacity; this asks for the memory back too.
    TheSettings().PrinterSetupData.shrink_to_fit();
}

void ChartApplication::CreateMainWindow()
{
    ChartSettings& settings = TheSettings();
    // The probe is passed uncalled: LoadSettings runs it only when neither DisplayLineType nor
    // ColourDisplay is stored.
    PrepareChartSettings(settings, ProfileFile::Load(SettingsFilePath()), GetModuleFileName(), DetectColourDisplay);
    InstallDialogHooks();
    InstallInterpretationHooks();
    InstallPrintHooks();
    SetMainWindow(std::make_unique<MainWindow>("Ondulor"));
}
