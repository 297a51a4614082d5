// Prints the selected person's chart and interpretation on the default printer
// with the settings of Ondulor.ini, as the Print button's Print does, and exits:
// the print through a real queue in the test run. The message file is the one
// beside this program. Exit status 0 when the job ended without a message.

#include "app/chartsettings.h"
#include "app/settingsfile.h"
#include "app/startup.h"
#include "chart/chartposition.h"
#include "platform/messagebox.h"
#include "platform/modulefile.h"
#include "platform/privateprofile.h"
#include "printing/printdialog.h"
#include "printing/printerstate.h"
#include "printing/printjob.h"

#include <QApplication>
#include <QWidget>

#include <filesystem>
#include <iostream>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    ChartSettings& settings = TheSettings();
    const std::filesystem::path program = GetModuleFileName();
    PrepareChartSettings(settings, ProfileFile::Load(SettingsFilePath()), (program.parent_path() / "Ondulor").string(),
                         [] { return true; });
    if (settings.PersonCount == 0) {
        std::cerr << "Ondulor.ini holds nobody to print\n";
        return 2;
    }
    int messages = 0;
    SetMessageBoxAnswererForTesting([&messages](const MessageBoxCall& call) {
        std::cerr << call.Caption << ": " << call.Text << "\n";
        ++messages;
        return IDOK;
    });

    const PersonRecord& person = settings.Persons[static_cast<std::size_t>(settings.SelectedPerson)];
    ChartPosition position;
    position.BirthDate = person.BirthDate;
    // A fixed day rather than today: how many pages the interpretation takes depends
    // on the days shown, and the test expects the same job on every day it runs.
    position.GoToDay(DayNumberOf(2000, 1, 1), settings.DaysInView);
    // The title the Print dialog offers for the person.
    ThePrinterState().PrintTitle = InitialPrintTitle(person);
    QWidget owner;
    RunPrintJob(&owner, person.Name, position);
    return messages == 0 ? 0 : 1;
}
