/*
 * Gives the main window's control menu two commands, copying the chart and exporting critical
 * days, and carries them out. A copy gathers what the window shows into one ChartPictureSource,
 * renders it as PNG and if possible as SVG, and hands both to the clipboard. An export runs from
 * the save dialog through the event list and the calendar text to a file replacement, then gives
 * the keys back to the window. Both commands test PersonCount themselves, so a key press with no
 * people does nothing, just as the greyed menu item does. The menu and key handlers hold
 * references to the settings, which must outlive them.
 */
#include "chart/chartexport.h"

#include "app/chartsettings.h"
#include "app/helpcontexts.h"
#include "chart/chartpicture.h"
#include "chart/legendwindow.h"
#include "chart/mainwindow.h"
#include "model/criticaldays.h"
#include "platform/atomicfile.h"
#include "platform/messagebox.h"
#include "platform/window/announcement.h"
#include "platform/window/systemmenu.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QShortcut>
#include <QStandardPaths>

#include <chrono>
#include <ctime>
#include <filesystem>

namespace {

constexpr const char* ExportErrorCaption = "Ondulor: Export Error";

// Collects all that the picture needs from the window, so that the drawing code works without a
// window.
ChartPictureSource PictureSourceOf(const MainWindow& window)
{
    ChartPictureSource source;
    source.Client = window.ClientRect();
    source.Position = window.Position();
    source.PersonName = window.PersonName();
    // PaintChart sets a month font height of at least 16, so 0 means a layout that no paint has
    // filled; the source then keeps the caption height it was made with.
    if (window.Layout().MonthFontHeight > 0)
        source.CaptionFontHeight = window.Layout().MonthFontHeight;
    source.Dpi = window.logicalDpiY();
    // A hidden legend leaves source.Legend unset, and the picture is then drawn without one.
    if (const LegendWindow* legend = window.Legend(); legend != nullptr && legend->isVisible()) {
        // The legend's place is taken in screen coordinates and turned into the window's own, the
        // ones source.Client uses: a legend at 500, 300 on the screen over a window starting at
        // 400, 200 stands at 100, 100.
        const QPoint topLeft = window.mapFromGlobal(legend->geometry().topLeft());
        source.Legend = Rect{topLeft.x(), topLeft.y(), topLeft.x() + legend->width(), topLeft.y() + legend->height()};
        source.LegendFont = legend->Font();
    }
    return source;
}

UtcMoment Now()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    // tm counts years from 1900 and months from 0, so 125 and 0 become 2025 and 1.
    return UtcMoment{utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec};
}

// The user's documents folder, or the home folder when there is none.
QString DocumentsFolder()
{
    // Qt may name a folder that does not exist, so an empty answer and a missing folder are
    // checked separately.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

// The file the user chooses in the save dialog; none when cancelled. F1 in the
// dialog shows the export's help.
std::optional<QString> AskCalendarFile(MainWindow& window, ChartSettings& settings)
{
    const QString offered =
        QDir(DocumentsFolder()).filePath(QString::fromStdString(CriticalDaysFileName(window.PersonName())));
    QFileDialog dialog(&window, QStringLiteral("Export Critical Days"), offered,
                       QStringLiteral("iCalendar files (*.ics)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without an extension gets ".ics".
    dialog.setDefaultSuffix(QStringLiteral("ics"));
    dialog.selectFile(offered);
    // The help context is changed just for the time exec runs and is put back before the result is
    // looked at, so a cancel leaves it right too.
    settings.HelpContext = CriticalDaysHelpContext;
    const int result = dialog.exec();
    settings.HelpContext = MainHelpContext;
    if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}

// Only an item of a person's chart can be copied or exported.
void GreyWithoutPeople(QMenu& menu, const ChartSettings& settings)
{
    const bool anyone = settings.PersonCount > 0;
    // Runs over all actions of the menu; one without command data gives 0, which is neither
    // command, and keeps its state.
    for (QAction* action : menu.actions()) {
        const unsigned command = action->data().toUInt();
        if (command == CopyChartCommand || command == ExportCriticalDaysCommand)
            action->setEnabled(anyone);
    }
}

// Asks for the file and writes the calendar into it, or tells why it cannot.
void WriteCriticalDays(MainWindow& window, ChartSettings& settings)
{
    const std::optional<QString> file = AskCalendarFile(window, settings);
    if (!file)
        return;
    // Read after the dialog has closed, so a cancel costs no calculation.
    const ChartPosition& position = window.Position();
    const std::vector<AllDayEvent> events = CriticalDayEvents(
        window.PersonName(), position.BirthDate, position.SelectedDay, settings.CycleCount, settings.WaveTable);
    const std::string text = CalendarText(window.PersonName() + " critical days", events, Now());
    const std::filesystem::path path(file->toStdString());
    std::string reason;
    // On failure the reason goes into the message and the return skips the announcement, so
    // success is not reported for a file that was not written.
    if (!ReplaceFileAtomically(path, text, &reason, NewFileAccess::LikeASavedDocument)) {
        MessageBeep(MB_ICONSTOP);
        MessageBox(&window, "Unable to write " + path.string() + ": " + reason + ".", ExportErrorCaption,
                   MB_OK | MB_ICONSTOP);
        return;
    }
    // The name and the path are filled in by one two-argument call, which replaces %2 and %3 in a
    // single pass; with separate calls a name containing "%3" would swallow the path.
    AnnounceWhenActive(window, QStringLiteral("%1 critical days of %2 written to %3")
                                        .arg(events.size())
                                        .arg(QString::fromStdString(window.PersonName()), *file));
}

} // namespace

std::string CriticalDaysFileName(const std::string& personName)
{
    std::string name = personName;
    for (char& c : name) {
        // A "/" would be read as a folder separator when the name is joined to the documents
        // folder: "Ann/Bob" is offered as "Ann-Bob critical days.ics".
        if (c == '/')
            c = '-';
    }
    return name + " critical days.ics";
}

void AppendChartExportItems(ControlMenuButton& menu, const ChartSettings& settings)
{
    // "C" stays the key of Close; the copy is on "o", and on Ctrl+C outside the menu.
    menu.AppendItem("C&opy Chart\tCtrl+C", CopyChartCommand);
    menu.AppendItem("Export Critical &Days...", ExportCriticalDaysCommand);
    menu.AppendSeparator();
    QMenu& items = menu.Menu();
    // The items are set again each time the menu opens, because the number of people can change in
    // between; this also enables them again once there is a person.
    QObject::connect(&items, &QMenu::aboutToShow, &items, [&items, &settings] { GreyWithoutPeople(items, settings); });
}

void InstallChartExportKeys(MainWindow& window, const ChartSettings& settings)
{
    for (const QKeySequence& key : {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)}) {
        auto* shortcut = new QShortcut(key, &window); // owned by the window
        // CopyChart does its own checks, since a shortcut is not held back by the greyed menu
        // item.
        QObject::connect(shortcut, &QShortcut::activated, &window, [&window, &settings] { CopyChart(window, settings); });
    }
}

bool RunChartExportCommand(MainWindow& window, ChartSettings& settings, unsigned command)
{
    // The low four bits are cleared before comparing, so 35 counts as 32, Copy Chart.
    switch (command & 0xFFF0) {
    case CopyChartCommand:
        CopyChart(window, settings);
        return true;
    case ExportCriticalDaysCommand:
        ExportCriticalDays(window, settings);
        return true;
    default:
        return false;
    }
}

std::optional<std::int32_t> ChartExportHelpContext(unsigned command)
{
    // Masks the command as RunChartExportCommand does, so that an item's help and its action
    // always go together.
    switch (command & 0xFFF0) {
    case CopyChartCommand: return CopyChartHelpContext;
    case ExportCriticalDaysCommand: return CriticalDaysHelpContext;
    default: return std::nullopt;
    }
}

void CopyChart(MainWindow& window, const ChartSettings& settings)
{
    if (settings.PersonCount == 0 || window.isMinimized())
        return;
    // Both formats are drawn from this one source, so they show the same chart, legend and
    // caption.
    const ChartPictureSource source = PictureSourceOf(window);
    auto data = std::make_unique<QMimeData>();
    // The PNG is made at the window's pixel ratio, to be as sharp as on the screen; the SVG needs
    // no ratio.
    data->setData(QStringLiteral("image/png"),
                  PngBytes(ChartPictureImage(source, settings, window.devicePixelRatioF())));
    // Without its SVG module the program still copies the picture as an image.
    if (const QByteArray svg = ChartPictureSvg(source, settings); !svg.isEmpty())
        data->setData(QStringLiteral("image/svg+xml"), svg);
    QGuiApplication::clipboard()->setMimeData(data.release()); // the clipboard owns it
    const std::string caption = ChartCaption(source.PersonName, source.Position.FirstDay, settings.DaysInView);
    AnnouncementOf(window).Announce(QStringLiteral("Chart copied: ") + QString::fromStdString(caption));
}

// WriteCriticalDays returns normally after a cancel, a failed write and a success, so the window
// gets the focus back in each case.
void ExportCriticalDays(MainWindow& window, ChartSettings& settings)
{
    if (settings.PersonCount == 0)
        return;
    WriteCriticalDays(window, settings);
    // The save dialog and its questions are gone; the keys go on moving the
    // chart, whichever window the desktop would have given them to.
    window.activateWindow();
    window.setFocus();
}
