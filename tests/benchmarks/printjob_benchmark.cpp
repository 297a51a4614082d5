// A print of three pages, the chart on a full page and two pages of its
// interpretation, as the Print dialog's Print starts it: RunPrintJob on the PDF
// printer (PDF.DRV, loaded from the system directory), with its abort dialog,
// until the document lies in the output folder. Against it, the least a PDF
// print of those pages must do: the same lines, polylines, fills and texts,
// drawn plainly with QPdfWriter at the printer's resolution into a file in the
// same folder.
//
// The floor's drawing is taken from the job's own page layout, drawn on the
// recording context with the printer's measures, so both print the same.

#include "app/chartsettings.h"
#include "model/calendar.h"
#include "model/wavetable.h"
#include "platform/gdi/realisedfont.h"
#include "tests/support/recordingcontext.h"
#include "platform/messagebox.h"
#include "platform/modulefile.h"
#include "platform/printing/printercontext.h"
#include "printing/pagecontext.h"
#include "printing/pagelayout.h"
#include "printing/printedchart.h"
#include "printing/printedinterpretation.h"
#include "printing/printedpage.h"
#include "printing/printerstate.h"
#include "printing/printjob.h"
#include "tests/benchmarks/benchmarksupport.h"
#include "tests/support/tempfolder.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QPolygon>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Call = RecordingContext::Call;
using Kind = RecordingContext::Kind;

constexpr DayNumber Birth = 723180;
// Fifty days give two pages of interpretation after the chart's page.
constexpr int DaysPrinted = 50;
constexpr int PagesPrinted = 3;

// The Windows directory with a win.ini whose default printer is the PDF printer
// writing into a folder of its own, and the settings of a person to print.
class PrintFolders {
public:
    PrintFolders()
    {
        std::filesystem::create_directory(Output());
        const std::filesystem::path programFolder = std::filesystem::path(GetModuleFileName()).parent_path();
        Windows.WriteFile("win.ini", "[windows]\nSystemDirectory=" + programFolder.string() +
                                         "\ndevice=PDF Printer,PDF," + Output().string() + "\n");

        ChartSettings& settings = TheSettings();
        settings = ChartSettings{};
        BuildWaveTable(settings.WaveTable);
        settings.MessageFilePath = (programFolder / "Ondulor.dat").string();
        settings.Persons[0] = PersonRecord{"Ada", Birth, ""};
        settings.PersonCount = 1;
        settings.StoredPersonCount = 1;
        settings.DaysInView = DaysPrinted;
        settings.PrintOption = PrintChartAndInterpretation;
        settings.PrintSize = PrintFullPage;
        ThePrinterState() = PrinterState();
        ThePrinterState().PrintTitle = "Biorhythm chart of Ada";
        Position.BirthDate = Birth;
        Position.FirstDay = DayNumberOf(1994, 3, 1);
        Position.SelectedDay = Position.FirstDay + 13;
        SetMessageBoxAnswererForTesting([this](const MessageBoxCall& call) {
            Message = call.Caption + ": " + call.Text;
            return IDOK;
        });
    }
    ~PrintFolders() { SetMessageBoxAnswererForTesting({}); }

    std::filesystem::path Output() const { return Windows / "out"; }

    // Removes the documents, so the next job's has its plain name again; false
    // when there was not exactly one.
    bool RemoveTheDocument() const
    {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(Output())) {
            std::filesystem::remove(entry.path());
            ++count;
        }
        return count == 1;
    }

    ChartPosition Position;
    std::string Message;

private:
    TempWindowsDirectory Windows;
};

void PrintThreePages(benchmark::State& state)
{
    PrintFolders folders;
    QWidget owner;
    owner.show();
    for (auto _ : state) {
        RunPrintJob(&owner, "Ada", folders.Position);

        state.PauseTiming();
        QCoreApplication::processEvents(); // the abort dialog's deletion
        const int pages = ThePrinterState().PageNumber - 1;
        if (!folders.Message.empty() || pages != PagesPrinted || !folders.RemoveTheDocument()) {
            state.SkipWithError(("the job printed " + std::to_string(pages) + " pages. " + folders.Message).c_str());
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(PrintThreePages)->Unit(benchmark::kMillisecond);

// The job's pages as the page layout draws them, on a recording context with
// the measures of the printer the last job opened.
std::vector<std::vector<Call>> RecordedPages()
{
    PrinterState& printer = ThePrinterState();
    ChartSettings& settings = TheSettings();
    RecordingContext dc;
    dc.SetDeviceCaps(LOGPIXELSX, printer.PixelsPerInchX);
    dc.SetDeviceCaps(LOGPIXELSY, printer.PixelsPerInchY);
    dc.SetDeviceCaps(HORZRES, printer.PrintableWidth);
    dc.SetDeviceCaps(VERTRES, printer.PrintableHeight);
    std::vector<std::vector<Call>> pages;
    PrintJobHooks hooks;
    hooks.Escape = [&](DeviceContext&, int escape) {
        if (escape == NEWFRAME) {
            pages.push_back(dc.Calls());
            dc.Clear();
        }
        return 1;
    };
    printer.PageNumber = 1;
    PageContext page{dc, printer, settings, {}, hooks};
    page.Position.BirthDate = Birth;
    page.Position.FirstDay = DayNumberOf(1994, 3, 1);
    const int titleHeight = TitleFontHeight(printer, settings);
    const PageAreas areas = PageRegions(printer, settings, titleHeight);
    DrawPrintedChart(page, areas.ChartArea);
    dc.SetViewportOrg(0, 0);
    FinishPage(page);
    PrintInterpretation(page, areas.TextArea, titleHeight);
    FinishPage(page);
    return pages;
}

// A font as the floor tells fonts apart: every field of its description.
using FontKey = std::tuple<bool, int, int, int, bool, bool, bool, int, std::string>;

FontKey KeyOf(const Font& font)
{
    const LogFont& d = font.Description;
    return {font.IsSystemFont, d.Height, d.Width, d.Weight, d.Italic, d.Underline, d.StrikeOut, d.PitchAndFamily,
            d.FaceName};
}

// The floor: the recorded pages drawn with solid pens and plain fonts.
void PdfWriterThreePages(benchmark::State& state)
{
    PrintFolders folders;
    QWidget owner;
    RunPrintJob(&owner, "Ada", folders.Position); // measures the printer
    folders.RemoveTheDocument();
    const PrinterState& printer = ThePrinterState();
    const std::vector<std::vector<Call>> pages = RecordedPages();
    if (pages.size() != static_cast<std::size_t>(PagesPrinted)) {
        state.SkipWithError("the recorded job has another number of pages");
        return;
    }
    // The toolkit fonts the job's own fonts come out as, so both print the same
    // glyphs at the same sizes.
    // Keyed by the whole description, so that the floor embeds as many fonts as
    // the job does.
    std::map<FontKey, QFont> fonts;
    for (const auto& calls : pages) {
        for (const Call& call : calls) {
            fonts.try_emplace(KeyOf(call.SelectedFont),
                              RealiseFont(call.SelectedFont, printer.PixelsPerInchX, printer.PixelsPerInchY)->Face);
        }
    }
    const auto points = [](int pixels, int resolution) { return pixels * 72.0 / std::max(resolution, 1); };
    const QPageLayout layout(
        QPageSize(QSizeF(points(printer.PhysicalWidth, printer.PixelsPerInchX), points(printer.PhysicalHeight, printer.PixelsPerInchY)),
                  QPageSize::Point, QString(), QPageSize::ExactMatch),
        QPageLayout::Portrait,
        QMarginsF(points(printer.PrintingOffsetX, printer.PixelsPerInchX), points(printer.PrintingOffsetY, printer.PixelsPerInchY), 0, 0),
        QPageLayout::Point);
    const QString path = QString::fromStdString((folders.Output() / "Plain.pdf").string());

    for (auto _ : state) {
        QPdfWriter writer(path);
        writer.setResolution(printer.PixelsPerInchX);
        writer.setPageLayout(layout);
        QPainter painter(&writer);
        for (std::size_t n = 0; n < pages.size(); ++n) {
            if (n > 0)
                writer.newPage();
            for (const Call& call : pages[n]) {
                const auto& p = call.DevicePoints;
                switch (call.What) {
                case Kind::LineTo:
                    painter.setPen(QPen(Qt::black, call.SelectedPen.Width));
                    painter.drawLine(p[0].x, p[0].y, p[1].x, p[1].y);
                    break;
                case Kind::Polyline: {
                    QPolygon polygon;
                    for (const Point& point : p)
                        polygon.append(QPoint(point.x, point.y));
                    painter.setPen(QPen(Qt::black, call.SelectedPen.Width));
                    painter.drawPolyline(polygon);
                    break;
                }
                case Kind::Rectangle:
                    painter.setPen(QPen(Qt::black, call.SelectedPen.Width));
                    painter.drawRect(p[0].x, p[0].y, p[1].x - p[0].x - 1, p[1].y - p[0].y - 1);
                    break;
                case Kind::FillRect:
                    painter.fillRect(p[0].x, p[0].y, p[1].x - p[0].x, p[1].y - p[0].y, Qt::white);
                    break;
                case Kind::TextOut: {
                    painter.setFont(fonts.at(KeyOf(call.SelectedFont)));
                    painter.setPen(Qt::black);
                    const QString text = QString::fromStdString(call.Text);
                    int x = p[0].x;
                    if ((call.Align & TA_CENTER) == TA_CENTER)
                        x -= painter.fontMetrics().horizontalAdvance(text) / 2;
                    painter.drawText(x, p[0].y + painter.fontMetrics().ascent(), text);
                    break;
                }
                default:
                    break;
                }
            }
        }
        painter.end();

        state.PauseTiming();
        if (!folders.RemoveTheDocument()) {
            state.SkipWithError("the floor wrote no document");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(PdfWriterThreePages)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks<QApplication>(argc, argv);
}
