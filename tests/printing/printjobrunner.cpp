// Prints the selected person's chart and interpretation on the default printer
// with the settings of Ondulor.ini, as the Print button's Print does, and exits:
// the print through a real queue in the test run. The message file is the one
// beside this program. Exit status 0 when the job ended without a message; every
// message goes to the standard error as "caption: text".
//
// Options, for the tests that print through real queues:
//   --dialog        prints what the Print dialog shows (the printer, the paper,
//                   the four default margins in inches), one a line, instead
//   --setup-block   prints with the driver's own setup block, as after Setup
//                   printer and OK
//   --before CMD    runs the shell command CMD just before the job starts
//   --kill-mid-job  kills itself at the first page end, as a crash would
//   --stop-mid-job  stops itself (SIGSTOP) at the first page end

#include "app/chartsettings.h"
#include "app/settingsfile.h"
#include "app/startup.h"
#include "chart/chartposition.h"
#include "platform/messagebox.h"
#include "platform/privateprofile.h"
#include "platform/programfile.h"
#include "printing/printdialog.h"
#include "printing/printerstate.h"
#include "printing/printjob.h"

#include "platform/dos/loadedlibrary.h"
#include "platform/printing/printerdriver.h"
#include "printing/printeraccess.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The driver's default block for the default printer, as its setup dialog's OK
// would give it.
std::vector<std::uint8_t> DriverBlock()
{
    PrinterState& state = ThePrinterState();
    if (!ReadDefaultPrinter())
        return {};
    std::optional<LoadedLibrary> library = LoadedLibrary::Load(DriverFileName(state.PrinterDriver));
    if (!library)
        return {};
    const auto extDeviceMode = reinterpret_cast<ExtDeviceModeFunction>(library->ProcAddress("ExtDeviceMode"));
    if (extDeviceMode == nullptr)
        return {};
    const int size = extDeviceMode(nullptr, &*library, nullptr, state.PrinterDevice.c_str(), state.PrinterPort.c_str(),
                                   nullptr, nullptr, 0);
    std::vector<std::uint8_t> block(static_cast<std::size_t>(std::max(size, 0)));
    if (block.empty() || extDeviceMode(nullptr, &*library, block.data(), state.PrinterDevice.c_str(),
                                       state.PrinterPort.c_str(), nullptr, nullptr, DM_COPY) != 1)
        return {};
    return block;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    ChartSettings settings;
    const std::filesystem::path program = ProgramFilePath();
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

    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const auto has = [&args](std::string_view option) { return std::ranges::find(args, option) != args.end(); };
    if (has("--dialog")) {
        PrintDialog dialog(&owner, settings);
        if (!dialog.Create())
            return 1;
        std::cout << dialog.GetDlgItemText(PrintDialog::PrinterText, 256) << "\n"
                  << dialog.GetDlgItemText(PrintDialog::PaperSizeField, 256) << "\n";
        for (int side = 0; side < 4; ++side)
            std::cout << dialog.GetDlgItemText(PrintDialog::LeftMarginBox + side, 256) << "\n";
        return messages == 0 ? 0 : 1;
    }
    if (has("--setup-block")) {
        settings.PrinterSetupData = DriverBlock();
        if (settings.PrinterSetupData.empty()) {
            std::cerr << "the driver gave no setup block\n";
            return 2;
        }
    }
    if (const auto before = std::ranges::find(args, "--before"); before != args.end() && before + 1 != args.end())
        if (std::system(std::string(*(before + 1)).c_str()) != 0)
            std::cerr << "the command before the job failed\n";
    // The first events handled once the job runs are those of the first page end.
    if (has("--kill-mid-job"))
        QTimer::singleShot(0, [] { std::raise(SIGKILL); });
    if (has("--stop-mid-job"))
        QTimer::singleShot(0, [] { std::raise(SIGSTOP); });

    RunPrintJob(&owner, settings, person.Name, position);
    return messages == 0 ? 0 : 1;
}
