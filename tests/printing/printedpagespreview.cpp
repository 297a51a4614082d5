// Not a test: prints one sample job of every print option and page size with
// the PDF printer into the folder named on the command line, so the pages can
// be turned into pictures and looked at. It runs the pages in the order a print
// job does: the chart, a page end after a full-page chart with text, the
// interpretation, the last page end.

#include "app/chartsettings.h"
#include "model/calendar.h"
#include "model/wavetable.h"
#include "platform/printing/printercontext.h"
#include "printing/pagecontext.h"
#include "printing/pagelayout.h"
#include "printing/printeraccess.h"
#include "printing/printedchart.h"
#include "printing/printedinterpretation.h"
#include "printing/printedpage.h"
#include "printing/printerstate.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Runs one whole print job for a single option and size. It gives true only when every page end
// succeeded and EndDoc returned a positive number. The option and size are written into the
// caller's settings and stay there after the call.
bool PrintSample(ChartSettings& settings, std::uint16_t option, std::uint16_t size, const std::string& name)
{
    settings.PrintOption = option;
    settings.PrintSize = size;
    if (!OpenPrinter(PrinterContextKind::Device, nullptr, settings, {}))
        return false;
    PrinterState& printer = ThePrinterState();
    PrinterContext& dc = *printer.PrinterDC;
    const std::string job = "Ondulor: " + name;
    if (dc.StartDoc(job) < 0)
        return false;
    printer.PageNumber = 1;
    printer.PrintTitle = "Biorhythm chart of Ann Example";

    // Set once the job-end hook has run. It is looked at before the last page end, so that a job
    // that is already over gets neither another page end nor EndDoc.
    bool ended = false;
    PrintJobHooks hooks;
    hooks.EndPage = [&dc] { return dc.EndPage(); };
    hooks.AbortDoc = [&dc] { return dc.AbortDoc(); };
    hooks.EndPrintJob = [&](int code) {
        std::printf("%s: job ended with %d\n", name.c_str(), code);
        ended = true;
    };
    ChartPosition position;
    position.BirthDate = DayNumberOf(1960, 1, 17);
    position.FirstDay = DayNumberOf(1994, 3, 14);
    position.SelectedDay = position.FirstDay;
    PageContext page{dc, printer, settings, position, hooks};

    // The same title height goes to the page division and to the interpretation, so the text
    // starts where the division assumed it would.
    const int th = TitleFontHeight(printer, settings);
    const PageAreas areas = PageRegions(printer, settings, th);
    if (option != PrintInterpretationOnly) {
        DrawPrintedChart(page, areas.ChartArea);
        // Puts the viewport origin back to the page corner, so that an origin left over from the
        // chart cannot shift the text.
        dc.SetViewportOrg(0, 0);
    }
    // Half and quarter page charts share their first page with the text, so no page end comes
    // between the two for them.
    if (size == PrintFullPage && option == PrintChartAndInterpretation && FinishPage(page) < 0)
        return false;
    if (option != PrintChartOnly) {
        if (const auto stop = PrintInterpretation(page, areas.TextArea, th)) {
            AbandonPrintJob(hooks, stop->Code, stop->Message);
            return false;
        }
    }
    if (ended)
        return false;
    if (FinishPage(page) < 0)
        return false;
    const int r = dc.EndDoc();
    // PageNumber starts at 1 and names the page to come next, hence the subtraction: after two
    // finished pages it is 3 and 2 is reported.
    std::printf("%s: %d pages, ENDDOC %d\n", name.c_str(), printer.PageNumber - 1, r);
    DeleteDC(printer.PrinterDC);
    return r > 0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER DRIVER-FOLDER [DAYS]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path output = std::filesystem::absolute(argv[1]);
    const std::filesystem::path windows = output / "windows";
    std::filesystem::create_directories(windows);
    // The output folder takes the place of the port, the third part of the device entry. The
    // temporary stream closes at the end of this statement, so the file is complete before
    // ReadDefaultPrinter needs it.
    std::ofstream(windows / "win.ini") << "[windows]\ndevice=PDF Printer,PDF," << output.string()
                                       << "\nSystemDirectory=" << argv[2] << "\n";
    setenv("ONDULOR_WINDIR", windows.c_str(), 1);

    ChartSettings settings;
    BuildWaveTable(settings.WaveTable);
    settings.MessageFilePath = std::string(argv[2]) + "/Ondulor.dat";
    settings.Margins = {12700, 12700, 12700, 12700}; // half an inch each
    settings.MarginUnits = MarginUnits::Inches;
    settings.DaysInView = argc > 3 ? static_cast<std::int16_t>(std::atoi(argv[3])) : 31;
    settings.PrintLineType = PrintBroken;
    settings.PrintColours[1] = RGB(255, 0, 0);
    settings.PrintColours[2] = RGB(0, 128, 0);
    settings.PrintColours[3] = RGB(0, 0, 255);
    settings.PrintColours[4] = RGB(128, 0, 128);
    settings.PrintColours[7] = RGB(220, 220, 255);
    if (!ReadDefaultPrinter())
        return 1;

    bool all = true;
    for (const std::uint16_t option : {PrintChartOnly, PrintInterpretationOnly, PrintChartAndInterpretation})
        for (const std::uint16_t size : {PrintFullPage, PrintHalfPage, PrintQuarterPage})
            all = PrintSample(settings, option, size, std::to_string(option) + "-" + std::to_string(size)) && all;
    return all ? 0 : 1;
}
