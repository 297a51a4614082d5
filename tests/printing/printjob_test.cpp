// The print job on the PDF printer, writing into a folder of the test's own:
// what reaches the folder (the document, its name and its pages), the abort
// dialog and the owner while and after the job runs, a cancel during the first
// page, help from the abort dialog, and the messages EndPrintJob gives for the spooler's failure codes.

#include "printing/printjob.h"

#include "app/chartsettings.h"
#include "chart/mainwindow.h"
#include "model/calendar.h"
#include "model/wavetable.h"
#include "platform/messagebox.h"
#include "platform/printing/printercontext.h"
#include "platform/window/windowmessage.h"
#include "printing/abortdialog.h"
#include "printing/printedinterpretation.h"
#include "printing/printerstate.h"
#include "tests/support/seamguard.h"
#include "tests/support/smallfilesystem.h"
#include "tests/support/tempfolder.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The standard output of a command, or none when it could not run.
std::optional<std::string> CommandOutput(const std::string& command)
{
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe)
        return std::nullopt;
    std::string output;
    std::array<char, 4096> buffer{};
    while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe.get()))
        output.append(buffer.data(), n);
    return output;
}

std::string Quoted(const std::filesystem::path& path)
{
    return "'" + path.string() + "'";
}

// One field of pdfinfo's report on the file, such as "Pages" or "Title".
std::string PdfInfo(const std::filesystem::path& pdf, const std::string& field)
{
    const std::string report = CommandOutput("pdfinfo " + Quoted(pdf) + " 2>/dev/null").value_or("");
    const std::string key = "\n" + field + ":";
    const std::size_t at = ("\n" + report).find(key);
    if (at == std::string::npos)
        return {};
    std::size_t start = at + key.size() - 1;
    while (start < report.size() && report[start] == ' ')
        ++start;
    return report.substr(start, report.find('\n', start) - start);
}

// The text of one page, as pdftotext finds it.
std::string PageText(const std::filesystem::path& pdf, int page)
{
    const std::string n = std::to_string(page);
    return CommandOutput("pdftotext -layout -f " + n + " -l " + n + " " + Quoted(pdf) + " - 2>/dev/null").value_or("");
}

class PrintJobTest : public testing::Test {
protected:
    PrintJobTest()
    {
        ThePrinterState() = PrinterState();
        ChartSettings& settings = Settings;
        BuildWaveTable(settings.WaveTable);
        settings.MessageFilePath = ONDULOR_MESSAGE_FILE;
        settings.Persons[0] = PersonRecord{"Ada", Birth, ""};
        settings.PersonCount = 1;
        settings.StoredPersonCount = 1;
        settings.HelpContext = 500;
        ThePrinterState().PrintTitle = "Biorhythm chart of Ada";
        Windows.WriteFile("win.ini", "[windows]\nSystemDirectory=" + std::string(ONDULOR_DRIVER_FOLDER) +
                                         "\ndevice=PDF Printer,PDF," + Output.Path().string() + "\n");
        Position.BirthDate = Birth;
        Position.FirstDay = DayNumberOf(1994, 3, 1);
        Position.SelectedDay = Position.FirstDay + 13;
        Owner.show();
        BoxAnswerer.Set([this](const MessageBoxCall& call) {
            Boxes.push_back(call);
            return IDOK;
        });
        BeepListener.Set([this](unsigned sound) { Beeps.push_back(sound); });
    }
    ~PrintJobTest() override
    {
        QCoreApplication::processEvents();
        ThePrinterState() = PrinterState();
    }

    // Gives what the job gives: its pages when it was printed to its end.
    int Print(std::uint16_t option, std::uint16_t size)
    {
        Settings.PrintOption = option;
        Settings.PrintSize = size;
        return RunPrintJob(&Owner, Settings, "Ada", Position);
    }

    // The files the job left in the output folder.
    std::vector<std::filesystem::path> Documents() const
    {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(Output.Path()))
            files.push_back(entry.path());
        return files;
    }

    // The one document of the job, with its expected name.
    std::filesystem::path Document() const
    {
        const auto files = Documents();
        EXPECT_EQ(files.size(), 1u) << Output.Listing();
        return files.empty() ? std::filesystem::path() : files.front();
    }

    // The job is over: the context is deleted, the dialog closed, the owner
    // back to taking input.
    void ExpectJobEnded()
    {
        EXPECT_EQ(ThePrinterState().PrinterDC, nullptr);
        EXPECT_EQ(ThePrinterState().AbortDialogRef, nullptr);
        EXPECT_FALSE(ThePrinterState().AbortProcRef);
        EXPECT_TRUE(Owner.isEnabled());
    }

    static constexpr DayNumber Birth = 654000;
    ChartSettings Settings;
    TempWindowsDirectory Windows;
    TempFolder Output;
    QWidget Owner;
    ChartPosition Position;
    std::vector<MessageBoxCall> Boxes;
    std::vector<unsigned> Beeps;
    MessageBoxAnswerer BoxAnswerer;
    MessageBeepListener BeepListener;
};

TEST(PrintJobName, IsTheProgramFollowedByThePerson)
{
    EXPECT_EQ(PrintJobName("Ada Lovelace"), "Ondulor: Ada Lovelace");
    EXPECT_EQ(PrintJobName(""), "Ondulor: ");
}

TEST(PrintedPagesWords, CountThePagesInWords)
{
    EXPECT_EQ(PrintedPagesWords(1), "Printed 1 page");
    EXPECT_EQ(PrintedPagesWords(3), "Printed 3 pages");
}

TEST_F(PrintJobTest, AChartAloneIsOnePageNamedAfterThePerson)
{
    EXPECT_EQ(Print(PrintChartOnly, PrintFullPage), 1);
    ExpectJobEnded();
    EXPECT_TRUE(Boxes.empty());
    const auto pdf = Document();
    EXPECT_EQ(pdf.filename(), "Ondulor Ada.pdf");
    EXPECT_EQ(PdfInfo(pdf, "Pages"), "1");
    EXPECT_EQ(PdfInfo(pdf, "Title"), "Ondulor: Ada");
    // After the last page the number shown is one more than the pages printed.
    EXPECT_EQ(ThePrinterState().PageNumber, 2);
}

TEST_F(PrintJobTest, AFullPageChartWithInterpretationStartsTheTextOnPageTwo)
{
    Print(PrintChartAndInterpretation, PrintFullPage);
    ExpectJobEnded();
    EXPECT_TRUE(Boxes.empty());
    const auto pdf = Document();
    ASSERT_GE(std::stoi("0" + PdfInfo(pdf, "Pages")), 2);
    // The first run's heading, without its line ends, names the first day.
    bool yearShown = false;
    const auto runs = InterpretationRuns(Position.FirstDay, Settings.DaysInView, Birth);
    ASSERT_FALSE(runs.empty());
    std::string heading = RunHeading(runs.front().First, runs.front().Last, yearShown);
    heading = heading.substr(0, heading.find_first_of("\r\n"));
    EXPECT_EQ(PageText(pdf, 1).find(heading), std::string::npos) << PageText(pdf, 1);
    EXPECT_NE(PageText(pdf, 2).find(heading), std::string::npos) << heading;
}

TEST_F(PrintJobTest, WithoutAPersonNothingIsPrinted)
{
    Settings.PersonCount = 0;
    EXPECT_EQ(Print(PrintChartOnly, PrintFullPage), 0);
    EXPECT_TRUE(Documents().empty());
    EXPECT_TRUE(Boxes.empty());
    EXPECT_EQ(ThePrinterState().PageNumber, 0);
}

// A spool file that cannot grow (the file size the process may write is
// limited, as a full disk would stop it) ends the job with the platform's
// unreported out-of-disk code, and the job tells the user once. The job runs
// in a child process, which alone gets the limit; it answers through its exit
// status.
TEST_F(PrintJobTest, ASpoolFileThatCannotGrowIsToldAsOutOfDisk)
{
    enum ChildResult { Told = 0, NotTold = 1, ToldOtherwise = 2, DocumentLeft = 3, OwnerDisabled = 4 };
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        Print(PrintChartAndInterpretation, PrintFullPage);
        int result = Told;
        if (Boxes.empty())
            result = NotTold;
        else if (Boxes.size() != 1 || Boxes[0].Text != OutOfDiskText || Beeps.size() != 1)
            result = ToldOtherwise;
        else if (!Documents().empty())
            result = DocumentLeft;
        else if (!Owner.isEnabled())
            result = OwnerDisabled;
        ::_exit(result);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), Told);
    EXPECT_TRUE(Documents().empty()) << Output.Listing();
}

// The PDF printer's folder on a disk that is really full, from the start or
// before the document is complete: the job ends with the
// out-of-disk message, once, and leaves neither a document that looks finished
// nor its spool file; the settings file is not touched. The disk is a small file
// system of a child process, which reports what it saw.
struct FullDiskCase {
    const char* Name;
    const char* Options;
    bool FillFirst;
};

void PrintTo(const FullDiskCase& c, std::ostream* out)
{
    *out << c.Name;
}

class PrintOnAFullDisk : public PrintJobTest, public testing::WithParamInterface<FullDiskCase> {};

TEST_P(PrintOnAFullDisk, EndsWithTheOutOfDiskMessageAndLeavesNoDocument)
{
    Windows.WriteFile("Ondulor.ini", "[Ondulor]\nPerson0=Ada\x1f" + std::to_string(Birth) + "\x1f\nDaysInView=31\n");
    const auto settingsFile = Windows.ReadFile("Ondulor.ini");
    const auto run = RunOnSmallFileSystem(Output.Path(), GetParam().Options, [&] {
        if (GetParam().FillFirst)
            FillFileSystem(Output.Path());
        Print(PrintChartAndInterpretation, PrintFullPage);
        std::string report;
        for (const MessageBoxCall& box : Boxes)
            report += "box: " + box.Text + "\n";
        report += "beeps: " + std::to_string(Beeps.size()) + "\nfolder:\n";
        for (const auto& file : Documents())
            if (file.filename() != ".filler")
                report += file.filename().string() + "\n";
        report += ThePrinterState().PrinterDC == nullptr && ThePrinterState().AbortDialogRef == nullptr &&
                          Owner.isEnabled()
                      ? "ended\n"
                      : "still running\n";
        return report;
    });
    if (!run.Report)
        GTEST_SKIP() << "no small file system to fill: " << run.NoRunReason;
    EXPECT_EQ(*run.Report, "box: " + std::string(OutOfDiskText) + "\nbeeps: 1\nfolder:\nended\n");
    EXPECT_EQ(Windows.ReadFile("Ondulor.ini"), settingsFile);
    EXPECT_EQ(Windows.Listing(), "Ondulor.ini\nwin.ini\n");
}

// The pages of the job take some 8 kilobytes; the fonts, written at the end of
// the document, four times as much.
INSTANTIATE_TEST_SUITE_P(Disks, PrintOnAFullDisk,
                         testing::Values(FullDiskCase{"full from the start", "size=64k", true},
                                         FullDiskCase{"room for the pages but not the fonts", "size=12k", false}));

struct CancelCase {
    std::uint16_t Option;
    std::uint16_t Size;
};

void PrintTo(const CancelCase& c, std::ostream* out)
{
    *out << "option " << c.Option << ", size " << c.Size;
}

class CancelDuringFirstPage : public PrintJobTest, public testing::WithParamInterface<CancelCase> {};

TEST_P(CancelDuringFirstPage, PrintsNothingAndSaysNothing)
{
    // The click waits in the queue until the job first handles its messages,
    // which is while the first page goes to the printer.
    std::optional<bool> visible;
    std::string caption, progress, number;
    bool fixedPitch = false;
    bool ownerDisabled = false;
    QMetaObject::invokeMethod(
        &Owner,
        [&] {
            AbortDialog* dialog = ThePrinterState().AbortDialogRef;
            if (dialog == nullptr)
                return;
            visible = dialog->isVisible();
            caption = dialog->windowTitle().toStdString();
            progress = dialog->GetDlgItemText(AbortDialog::ProgressText, 40);
            number = dialog->GetDlgItemText(AbortDialog::PageNumberText, 10);
            {
                // Narrow and wide letters take the same room in a fixed-pitch font.
                const QFontMetrics metrics(dialog->GetDlgItem(AbortDialog::PageNumberText)->font());
                fixedPitch = metrics.horizontalAdvance('i') == metrics.horizontalAdvance('M');
            }
            ownerDisabled = !Owner.isEnabled();
            QTest::mouseClick(dialog->GetDlgItem(IDCANCEL), Qt::LeftButton);
        },
        Qt::QueuedConnection);
    Print(GetParam().Option, GetParam().Size);
    EXPECT_EQ(visible, true);
    EXPECT_EQ(caption, "Ondulor: Print");
    EXPECT_EQ(progress, "Printing page");
    EXPECT_EQ(number, "1");
    EXPECT_TRUE(fixedPitch);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(Settings.PrintCancelled);
    ExpectJobEnded();
    EXPECT_TRUE(Documents().empty()) << Output.Listing();
    EXPECT_TRUE(Boxes.empty());
    EXPECT_TRUE(Beeps.empty());
}

INSTANTIATE_TEST_SUITE_P(Options, CancelDuringFirstPage,
                         testing::Values(CancelCase{PrintChartOnly, PrintFullPage},
                                         CancelCase{PrintChartAndInterpretation, PrintFullPage},
                                         CancelCase{PrintChartAndInterpretation, PrintHalfPage},
                                         CancelCase{PrintInterpretationOnly, PrintFullPage}));

TEST_F(PrintJobTest, EscapeInTheAbortDialogCancelsButLeavesItOpen)
{
    AbortDialog dialog(&Owner, Settings.PrintCancelled);
    ASSERT_TRUE(dialog.Create());
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(Settings.PrintCancelled);
    EXPECT_TRUE(dialog.isVisible());
}

// Records the window messages posted to the object it watches.
class MessageRecorder final : public QObject {
public:
    std::vector<unsigned> Messages;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == WindowMessageEvent::EventType())
            Messages.push_back(static_cast<WindowMessageEvent*>(event)->Message());
        return QObject::eventFilter(watched, event);
    }
};

struct HelpCase {
    const char* Name;
    std::function<void(AbortDialog&)> Ask;
};

void PrintTo(const HelpCase& c, std::ostream* out)
{
    *out << c.Name;
}

class AbortDialogHelp : public PrintJobTest, public testing::WithParamInterface<HelpCase> {};

TEST_P(AbortDialogHelp, AsksTheOwnerForHelpWithoutCancelling)
{
    MessageRecorder recorder;
    Owner.installEventFilter(&recorder);
    AbortDialog dialog(&Owner, Settings.PrintCancelled);
    ASSERT_TRUE(dialog.Create());
    GetParam().Ask(dialog);
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder.Messages, std::vector<unsigned>{HelpRequest});
    EXPECT_FALSE(Settings.PrintCancelled);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, AbortDialogHelp,
    testing::Values(HelpCase{"F1", [](AbortDialog& d) { QTest::keyClick(&d, Qt::Key_F1); }},
                    HelpCase{"F1 on Cancel", [](AbortDialog& d) { QTest::keyClick(d.GetDlgItem(IDCANCEL), Qt::Key_F1); }},
                    HelpCase{"right button", [](AbortDialog& d) { QTest::mouseClick(&d, Qt::RightButton); }},
                    HelpCase{"right button on Cancel",
                             [](AbortDialog& d) { QTest::mouseClick(d.GetDlgItem(IDCANCEL), Qt::RightButton); }}));

struct EndCase {
    int Code;
    const char* Message; // empty: none
};

void PrintTo(const EndCase& c, std::ostream* out)
{
    *out << "code " << c.Code;
}

class EndPrintJobMessages : public PrintJobTest, public testing::WithParamInterface<EndCase> {};

TEST_P(EndPrintJobMessages, TellOnlyTheShortagesNotYetReported)
{
    EXPECT_EQ(PrintShortageMessage(GetParam().Code), GetParam().Message);
    EndPrintJob(GetParam().Code);
    const std::string message = GetParam().Message;
    if (message.empty()) {
        EXPECT_TRUE(Boxes.empty());
        EXPECT_TRUE(Beeps.empty());
    } else {
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0].Text, message);
        EXPECT_EQ(Boxes[0].Caption, "Ondulor: Print Error");
        EXPECT_EQ(Boxes[0].Flags, static_cast<unsigned>(MB_OK | MB_ICONEXCLAMATION));
        EXPECT_EQ(Beeps, std::vector<unsigned>{MB_ICONEXCLAMATION});
    }
}

constexpr int Reported(int code)
{
    return code & ~SP_NOTREPORTED;
}

INSTANTIATE_TEST_SUITE_P(
    Codes, EndPrintJobMessages,
    testing::Values(EndCase{SP_OUTOFDISK, OutOfDiskText}, EndCase{Reported(SP_OUTOFDISK), ""},
                    EndCase{SP_OUTOFMEMORY, OutOfMemoryText}, EndCase{Reported(SP_OUTOFMEMORY), ""},
                    EndCase{SP_APPABORT, ""}, EndCase{SP_ERROR, ""}, EndCase{SP_USERABORT, ""}, EndCase{1, ""},
                    EndCase{0, ""}));

} // namespace
