// A print of three pages, the chart on a full page and two pages of its
// interpretation, as the Print dialog's Print starts it: RunPrintJob on the PDF
// printer (PDF.DRV, loaded from the system directory), with its abort dialog,
// until the document lies in the output folder. Against it two floors. The
// least a PDF print of those pages must do: the same lines, polylines, fills
// and texts, drawn with QPdfWriter at the printer's resolution into a file in
// the same folder, in the job's pens (widths, ends, joins, dashes), colours and
// fonts, with the white behind the texts the job writes on white, so that its
// pages come out as the job's, pixel for pixel. And the least a print must do
// that names its document only once it is on the disk, as the job does: the
// same, into a file of another name, flushed to the disk and then renamed.
//
// The floors' drawing is taken from the job's own page layout, drawn on the
// recording context with the printer's measures, so all three print the same.
// The floors are handed that layout finished: the interpretation's texts read
// from the message file, broken into lines and measured, the chart's curves
// worked out. The job does that work in its run; the floors do not, nor do
// they show an abort dialog or disable a window.

#include "app/chartsettings.h"
#include "model/calendar.h"
#include "model/wavetable.h"
#include "platform/gdi/dashpattern.h"
#include "platform/gdi/realisedfont.h"
#include "tests/support/recordingcontext.h"
#include "platform/messagebox.h"
#include "platform/programfile.h"
#include "platform/printing/printercontext.h"
#include "printing/pagecontext.h"
#include "printing/pagelayout.h"
#include "printing/printedchart.h"
#include "printing/printedinterpretation.h"
#include "printing/printedpage.h"
#include "printing/printerstate.h"
#include "printing/printjob.h"
#include "tests/benchmarks/benchmarksupport.h"
#include "tests/support/seamguard.h"
#include "tests/support/tempfolder.h"

#include <QApplication>
#include <QColor>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QPolygon>
#include <QRect>
#include <QRectF>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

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
        const std::filesystem::path programFolder = std::filesystem::path(ProgramFilePath()).parent_path();
        Windows.WriteFile("win.ini", "[windows]\nSystemDirectory=" + programFolder.string() +
                                         "\ndevice=PDF Printer,PDF," + Output().string() + "\n");

        ChartSettings& settings = Settings;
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
        BoxAnswerer.Set([this](const MessageBoxCall& call) {
            Message = call.Caption + ": " + call.Text;
            return IDOK;
        });
    }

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

    ChartSettings Settings;
    ChartPosition Position;
    std::string Message;

private:
    TempWindowsDirectory Windows;
    MessageBoxAnswerer BoxAnswerer;
};

void PrintThreePages(benchmark::State& state)
{
    PrintFolders folders;
    QWidget owner;
    owner.show();
    for (auto _ : state) {
        RunPrintJob(&owner, folders.Settings, "Ada", folders.Position);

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
std::vector<std::vector<Call>> RecordedPages(ChartSettings& settings)
{
    PrinterState& printer = ThePrinterState();
    RecordingContext dc;
    dc.SetDeviceCaps(LOGPIXELSX, printer.PixelsPerInchX);
    dc.SetDeviceCaps(LOGPIXELSY, printer.PixelsPerInchY);
    dc.SetDeviceCaps(HORZRES, printer.PrintableWidth);
    dc.SetDeviceCaps(VERTRES, printer.PrintableHeight);
    std::vector<std::vector<Call>> pages;
    PrintJobHooks hooks;
    hooks.EndPage = [&] {
        pages.push_back(dc.Calls());
        dc.Clear();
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

// A toolkit font the job's font comes out as, with what placing a text in it
// needs: its cell and where its baseline stands below the cell's top.
struct PlainFont {
    QFont Face;
    QFontMetrics Measure{Face};
    int Ascent = 0;
    int CellHeight = 0;
    qreal BaselineBelowTop = 0;
};
using PlainFonts = std::map<FontKey, PlainFont>;

PlainFonts FontsOf(const std::vector<std::vector<Call>>& pages, const PrinterState& printer)
{
    PlainFonts fonts;
    for (const auto& calls : pages) {
        for (const Call& call : calls) {
            const FontKey key = KeyOf(call.SelectedFont);
            if (fonts.contains(key))
                continue;
            const auto realised = RealiseFont(call.SelectedFont, printer.PixelsPerInchX, printer.PixelsPerInchY);
            PlainFont& font = fonts.try_emplace(key, PlainFont{realised->Face}).first->second;
            font.Ascent = realised->Metrics.tmAscent;
            font.CellHeight = realised->Metrics.tmHeight;
            font.BaselineBelowTop =
                realised->Metrics.tmAscent - realised->Measure.ascent() + QFontMetricsF(realised->Face).ascent();
        }
    }
    return fonts;
}

QColor ColourOf(COLORREF colour)
{
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// A toolkit pen as the job strokes its pen: width, colour, the ends and joins
// of its lines, and dashes, which grow with the printer's resolution (in pen
// widths, as the toolkit counts them).
QPen PlainPen(const Pen& pen, int dpiX)
{
    if (pen.Style == PenStyle::Null)
        return QPen(Qt::NoPen);
    const int width = std::max(1, pen.Width);
    QPen qpen(ColourOf(pen.Colour), width);
    qpen.setJoinStyle(width > 1 ? Qt::RoundJoin : Qt::MiterJoin);
    qpen.setCapStyle(width > 1 && pen.Style == PenStyle::Solid ? Qt::RoundCap : Qt::FlatCap);
    const QList<qreal> dashes = ScaledDashPattern(pen.Style, width, dpiX);
    if (!dashes.isEmpty())
        qpen.setDashPattern(dashes);
    return qpen;
}

// The widths of the recorded texts, in the order they are drawn: the layout
// measured each, to break the lines and to place the labels, and a program
// keeps what its layout measured.
std::vector<int> TextWidths(const std::vector<std::vector<Call>>& pages, const PlainFonts& fonts)
{
    std::vector<int> widths;
    for (const auto& calls : pages) {
        for (const Call& call : calls) {
            if (call.What == Kind::TextOut)
                widths.push_back(fonts.at(KeyOf(call.SelectedFont)).Measure.horizontalAdvance(QString::fromStdString(call.Text)));
        }
    }
    return widths;
}

// A text of the given width where the job puts it, on the background behind it
// where the job fills one: the interpretation is written on white, and the page
// shows it where the lines meet.
void DrawPlainText(QPainter& painter, const Call& call, const PlainFont& font, int width)
{
    const QString text = QString::fromStdString(call.Text);
    const Point at = call.DevicePoints[0];
    int left = at.x;
    if ((call.Align & TA_CENTER) == TA_CENTER)
        left -= width / 2;
    else if ((call.Align & TA_CENTER) == TA_RIGHT)
        left -= width;
    int top = at.y;
    if ((call.Align & TA_BASELINE) == TA_BASELINE)
        top -= font.Ascent;
    else if ((call.Align & TA_BASELINE) == TA_BOTTOM)
        top -= font.CellHeight;
    if (call.BackgroundMode == OPAQUE)
        painter.fillRect(left, top, width, font.CellHeight, ColourOf(call.BackgroundColour));
    painter.setFont(font.Face);
    painter.setPen(ColourOf(call.TextColour));
    painter.drawText(QPointF(left, top + font.BaselineBelowTop), text);
}

// The outline of a rectangle along its outermost pixels, as the job draws it:
// a thin one with square corners, a wider one spread to both sides of that line.
void DrawPlainFrame(QPainter& painter, const Call& call, int dpiX)
{
    QPen pen = PlainPen(call.SelectedPen, dpiX);
    const Rect r = call.DeviceRect();
    if (pen.width() <= 1) {
        pen.setCapStyle(Qt::SquareCap);
        painter.setPen(pen);
        painter.drawRect(QRect(r.left, r.top, r.Width() - 1, r.Height() - 1));
        return;
    }
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.drawRect(QRectF(r.left + 0.5, r.top + 0.5, r.Width() - 1, r.Height() - 1));
}

// One recorded call drawn with plain toolkit calls, in the job's pens, brushes,
// colours and fonts, so that the page comes out as the job's.
void DrawPlainly(QPainter& painter, const Call& call, const PlainFonts& fonts, int textWidth, int dpiX)
{
    const auto& p = call.DevicePoints;
    switch (call.What) {
    case Kind::LineTo:
        painter.setPen(PlainPen(call.SelectedPen, dpiX));
        painter.drawLine(p[0].x, p[0].y, p[1].x, p[1].y);
        break;
    case Kind::Polyline: {
        QPolygon polygon;
        for (const Point& point : p)
            polygon.append(QPoint(point.x, point.y));
        painter.setPen(PlainPen(call.SelectedPen, dpiX));
        painter.drawPolyline(polygon);
        break;
    }
    case Kind::Rectangle:
        if (call.SelectedBrush.Style != BrushStyle::Hollow)
            painter.fillRect(p[0].x, p[0].y, p[1].x - p[0].x, p[1].y - p[0].y, ColourOf(call.SelectedBrush.Colour));
        DrawPlainFrame(painter, call, dpiX);
        break;
    case Kind::FillRect:
        if (call.FillBrush.Style != BrushStyle::Hollow)
            painter.fillRect(p[0].x, p[0].y, p[1].x - p[0].x, p[1].y - p[0].y, ColourOf(call.FillBrush.Colour));
        break;
    case Kind::TextOut:
        if (!call.Text.empty())
            DrawPlainText(painter, call, fonts.at(KeyOf(call.SelectedFont)), textWidth);
        break;
    default:
        break;
    }
}

// What the floors are handed: the job's pages as its layout drew them, the
// fonts they come out in, the widths the layout measured and the printer's page.
struct PlainPages {
    std::vector<std::vector<Call>> Pages;
    PlainFonts Fonts;
    std::vector<int> Widths;
    QPageLayout Layout;
    int Resolution = 0;

    // Draws the pages into the document writer begins.
    void Write(QPdfWriter& writer) const
    {
        writer.setResolution(Resolution);
        writer.setPageLayout(Layout);
        QPainter painter(&writer);
        auto width = Widths.begin();
        for (std::size_t n = 0; n < Pages.size(); ++n) {
            if (n > 0)
                writer.newPage();
            for (const Call& call : Pages[n]) {
                const int textWidth = call.What == Kind::TextOut ? *width++ : 0;
                DrawPlainly(painter, call, Fonts, textWidth, Resolution);
            }
        }
    }
};

// The job's pages, after a job has measured the printer; none when the layout
// comes out with another number of pages.
std::optional<PlainPages> PlainPagesOfTheJob(PrintFolders& folders)
{
    QWidget owner;
    RunPrintJob(&owner, folders.Settings, "Ada", folders.Position);
    folders.RemoveTheDocument();
    const PrinterState& printer = ThePrinterState();
    PlainPages plain;
    plain.Pages = RecordedPages(folders.Settings);
    if (plain.Pages.size() != static_cast<std::size_t>(PagesPrinted))
        return std::nullopt;
    // The toolkit fonts the job's own fonts come out as, so both print the same
    // glyphs at the same sizes; told apart by the whole description, so that the
    // floor embeds as many fonts as the job does.
    plain.Fonts = FontsOf(plain.Pages, printer);
    plain.Widths = TextWidths(plain.Pages, plain.Fonts);
    const auto points = [](int pixels, int resolution) { return pixels * 72.0 / std::max(resolution, 1); };
    plain.Layout = QPageLayout(
        QPageSize(QSizeF(points(printer.PhysicalWidth, printer.PixelsPerInchX), points(printer.PhysicalHeight, printer.PixelsPerInchY)),
                  QPageSize::Point, QString(), QPageSize::ExactMatch),
        QPageLayout::Portrait,
        QMarginsF(points(printer.PrintingOffsetX, printer.PixelsPerInchX), points(printer.PrintingOffsetY, printer.PixelsPerInchY), 0, 0),
        QPageLayout::Point);
    plain.Resolution = printer.PixelsPerInchX;
    return plain;
}

// The first floor: the pages drawn plainly into the document.
void PdfWriterThreePages(benchmark::State& state)
{
    PrintFolders folders;
    const std::optional<PlainPages> plain = PlainPagesOfTheJob(folders);
    if (!plain) {
        state.SkipWithError("the recorded job has another number of pages");
        return;
    }
    const QString path = QString::fromStdString((folders.Output() / "Plain.pdf").string());
    for (auto _ : state) {
        {
            QPdfWriter writer(path);
            plain->Write(writer);
        }
        state.PauseTiming();
        if (!folders.RemoveTheDocument()) {
            state.SkipWithError("the floor wrote no document");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(PdfWriterThreePages)->Unit(benchmark::kMillisecond);

// The second floor: the same pages, as a print into a file must write them that
// names its document only once every byte is on the disk, so that a disk that
// fails the write is never told as a finished document: into a file of another
// name, flushed to the disk, then renamed to the document's name without
// replacing a file of that name.
void PdfWriterFlushedThreePages(benchmark::State& state)
{
    PrintFolders folders;
    const std::optional<PlainPages> plain = PlainPagesOfTheJob(folders);
    if (!plain) {
        state.SkipWithError("the recorded job has another number of pages");
        return;
    }
    const std::filesystem::path spool = folders.Output() / ".Plain.pdf.part";
    const std::filesystem::path document = folders.Output() / "Plain.pdf";
    for (auto _ : state) {
        bool written = false;
        {
            QFile file(QString::fromStdString(spool.string()));
            if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
                {
                    QPdfWriter writer(&file);
                    plain->Write(writer);
                }
                written = file.flush() && ::fsync(file.handle()) == 0;
            }
        }
        written = written && ::renameat2(AT_FDCWD, spool.c_str(), AT_FDCWD, document.c_str(), RENAME_NOREPLACE) == 0;
        state.PauseTiming();
        if (!written || !folders.RemoveTheDocument()) {
            state.SkipWithError("the floor wrote no document");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(PdfWriterFlushedThreePages)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks<QApplication>(argc, argv);
}
