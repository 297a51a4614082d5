/*
 * Runs the PDF.DRV driver through its exported ExtDeviceMode and through printer contexts, and
 * checks the setup blocks, page measures, files and failure codes that come back. The fixture
 * writes a win.ini naming the driver folder, loads the library and looks up the function before
 * any test body runs. Tests make a setup block, hand it to CreateDC or CreateIC, and drive the
 * result with Escape: STARTDOC, drawing, NEWFRAME for each page, then ENDDOC. The port is often a
 * temporary folder, so its listing shows exactly what a job left. Settings stored by DM_UPDATE go
 * to the win.ini of the same fixture and change the defaults that later calls see.
 */
#include "platform/dos/loadedlibrary.h"
#include "platform/messagebox.h"
#include "platform/printing/drivers/driversetupblock.h"
#include "platform/printing/drivers/papersize.h"
#include "platform/printing/printercontext.h"
#include "platform/printing/printerdriver.h"
#include "tests/support/readonlyfolder.h"
#include "tests/support/tempfolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <ostream>

#include <cctype>
#include <csignal>
#include <string_view>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr const char* Device = "PDF Printer";

// Puts the signature together from bytes 32 to 35 of a block, lowest byte first: 01 02 03 04 gives
// 0x04030201. The block must hold at least 36 bytes. The last byte is made unsigned before the
// shift, as a value of 0x80 or more would not fit an int once moved up 24 bits.
std::uint32_t SignatureOf(const std::vector<std::uint8_t>& block)
{
    return block[32] | block[33] << 8 | block[34] << 16 | static_cast<std::uint32_t>(block[35]) << 24;
}

// The pages of a PDF: its objects of type /Page, spaces allowed after /Type, and not
// the /Pages tree above them. A plain scan, as the pattern library costs more to
// compile than all the rest of this file.
int PageCount(const std::string& pdf)
{
    constexpr std::string_view type = "/Type";
    constexpr std::string_view page = "/Page";
    int count = 0;
    // The search goes on right behind the /Type just looked at, so no occurrence is counted twice.
    for (auto at = pdf.find(type); at != std::string::npos; at = pdf.find(type, at + type.size())) {
        auto next = at + type.size();
        // The cast is needed because isspace is undefined for negative values, and the binary
        // parts of a PDF hold bytes above 127.
        while (next < pdf.size() && std::isspace(static_cast<unsigned char>(pdf[next])))
            ++next;
        // The character behind /Page decides: "/Type /Page\n" counts, "/Type /Pages" does not. A
        // /Page that ends the text has no such character and is not counted either.
        const auto after = next + page.size();
        if (pdf.compare(next, page.size(), page) == 0 && after < pdf.size() && pdf[after] != 's')
            ++count;
    }
    return count;
}

// Members are destroyed in reverse order, so the library goes before the two folders it worked
// with.
class PdfDriver : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come before the load, so that the driver is looked up with this win.ini in place.
        Windows.WriteFile("win.ini", "[windows]\nSystemDirectory=" + std::string(ONDULOR_DRIVER_FOLDER) + "\n");
        Library = LoadedLibrary::Load("PDF.DRV");
        // A fatal failure in SetUp keeps the test body from running, so the tests may use Library
        // and ExtDeviceMode unchecked.
        ASSERT_TRUE(Library.has_value());
        ExtDeviceMode = reinterpret_cast<ExtDeviceModeFunction>(Library->ProcAddress("ExtDeviceMode"));
        ASSERT_NE(ExtDeviceMode, nullptr);
    }

    // Asks the driver twice: with no output block and mode 0 it answers the size to allocate, then
    // with DM_COPY it fills the block and answers 1. As the driver reads its stored settings, the
    // result changes after a DM_UPDATE.
    std::vector<std::uint8_t> DefaultBlock(const char* device = Device)
    {
        std::vector<std::uint8_t> block(static_cast<std::size_t>(ExtDeviceMode(nullptr, nullptr, nullptr, device,
                                                                               "FILE:", nullptr, nullptr, 0)));
        EXPECT_EQ(ExtDeviceMode(nullptr, nullptr, block.data(), device, "FILE:", nullptr, nullptr, DM_COPY), 1);
        return block;
    }

    // A block of the driver with the paper, orientation and resolution given.
    std::vector<std::uint8_t> Block(const std::string& media, std::uint16_t orientation, std::uint16_t resolution)
    {
        // The defaults serve as the template: their device name stays in the block and their
        // signature is used both to parse and to serialise, so that the driver takes the result
        // for its own.
        const auto defaults = DefaultBlock();
        auto block = ParseSetupBlock(defaults, SignatureOf(defaults));
        EXPECT_TRUE(block.has_value());
        // The driver gives every paper the same border, the one of its defaults.
        const auto border = block->Borders;
        // The media name must be one of StandardPapers(), as the result of the search is used
        // directly.
        UsePaper(*block, *FindPaper(StandardPapers(), media));
        block->Borders = border;
        block->Orientation = orientation;
        block->Resolution = resolution;
        return SerialiseSetupBlock(*block, SignatureOf(defaults));
    }

    // Opens a context whose port is the Output folder, so that finished documents land there. An
    // empty block leaves the settings to the driver's defaults.
    std::unique_ptr<PrinterContext> Printer(const std::vector<std::uint8_t>& block)
    {
        return CreateDC("PDF", Device, Output.Path().string(), block);
    }

    TempWindowsDirectory Windows;
    TempFolder Output;
    std::optional<LoadedLibrary> Library;
    ExtDeviceModeFunction ExtDeviceMode = nullptr;
};

TEST_F(PdfDriver, DefaultBlockNamesTheDevice)
{
    // With no output block and no mode the call only answers how many bytes a block needs.
    EXPECT_EQ(ExtDeviceMode(nullptr, nullptr, nullptr, Device, "FILE:", nullptr, nullptr, 0),
              static_cast<int>(SetupBlockSize));
    const auto bytes = DefaultBlock();
    const auto block = ParseSetupBlock(bytes, SignatureOf(bytes));
    ASSERT_TRUE(block.has_value());
    EXPECT_EQ(block->DeviceName, Device);
    EXPECT_EQ(block->Orientation, PortraitOrientation);
    EXPECT_EQ(block->Resolution, 300);
    // Either paper may be the default, so both are accepted, and a failure prints the one that
    // came.
    EXPECT_TRUE(block->Media == "na_letter_8.5x11in" || block->Media == "iso_a4_210x297mm") << block->Media;
}

TEST_F(PdfDriver, ModifyStartsFromTheInputBlockOfTheSameDevice)
{
    // Orientation and resolution both differ from the defaults (portrait, 300), so an output made
    // from the defaults could not equal this input.
    const auto input = Block("iso_a5_148x210mm", LandscapeOrientation, 600);
    std::vector<std::uint8_t> output(SetupBlockSize);
    EXPECT_EQ(ExtDeviceMode(nullptr, nullptr, output.data(), Device, "FILE:", input.data(), nullptr,
                            DM_COPY | DM_MODIFY),
              1);
    EXPECT_EQ(output, input);

    // Without DM_MODIFY the input is not looked at.
    EXPECT_EQ(ExtDeviceMode(nullptr, nullptr, output.data(), Device, "FILE:", input.data(), nullptr, DM_COPY), 1);
    // Comparing with a fresh default block also shows that the DM_MODIFY call above stored
    // nothing, as that needs DM_UPDATE.
    EXPECT_EQ(output, DefaultBlock());

    // A block of another device is not the driver's to use.
    const auto other = DefaultBlock("Other PDF");
    // The block comes from the same driver and differs in its device name, so it is the name that
    // makes the driver turn it down. The call still succeeds, with the defaults of the device
    // asked for.
    EXPECT_EQ(ExtDeviceMode(nullptr, nullptr, output.data(), Device, "FILE:", other.data(), nullptr,
                            DM_COPY | DM_MODIFY),
              1);
    EXPECT_EQ(output, DefaultBlock());
}

TEST_F(PdfDriver, UpdateStoresTheDefaultsOfTheDevice)
{
    // These values are not the defaults, so finding them again later proves that they were stored.
    const auto chosen = Block("iso_a5_148x210mm", LandscapeOrientation, 600);
    std::vector<std::uint8_t> output(SetupBlockSize);
    EXPECT_EQ(ExtDeviceMode(nullptr, nullptr, output.data(), Device, "FILE:", chosen.data(), nullptr,
                            DM_UPDATE | DM_MODIFY | DM_COPY),
              1);
    const std::string profile = Windows.ReadFile("win.ini").value_or("");
    // The section is named after device and port together, which is what keeps the settings of two
    // ports apart. Landscape is stored as the number 2.
    EXPECT_NE(profile.find("[PDF Printer,FILE:]\nPaper=iso_a5_148x210mm\nOrientation=2\nResolution=600\nOptions=\n"),
              std::string::npos)
        << profile;

    // The stored settings are the defaults from now on, for a context without a
    // block too; another port of the device has its own.
    EXPECT_EQ(DefaultBlock(), chosen);
    auto ic = CreateIC("PDF", Device, "FILE:", {});
    ASSERT_NE(ic, nullptr);
    // A5 landscape is 210 mm across: 210 / 25.4 * 600 = 4960.6, cut to 4960. A border of 150
    // pixels on both sides leaves 4660.
    EXPECT_EQ(ic->GetDeviceCaps(HORZRES), 4960 - 2 * 150);
    EXPECT_EQ(ic->GetDeviceCaps(LOGPIXELSX), 600);
    // Nothing was stored for the port /tmp, so this context gets the default 300 and not the 600
    // of FILE:.
    auto other = CreateIC("PDF", Device, "/tmp", {});
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->GetDeviceCaps(LOGPIXELSX), 300);
}

TEST_F(PdfDriver, StoredSettingsTheDriverDoesNotOfferAreIgnored)
{
    // All three stored values are ones the driver does not offer, and each has to fall back to its
    // own default.
    Windows.WriteFile("win.ini", "[windows]\nSystemDirectory=" + std::string(ONDULOR_DRIVER_FOLDER) +
                                     "\n[PDF Printer,FILE:]\nPaper=iso_a0_841x1189mm\nOrientation=7\nResolution=72\n");
    const auto bytes = DefaultBlock();
    const auto block = ParseSetupBlock(bytes, SignatureOf(bytes));
    ASSERT_TRUE(block.has_value());
    EXPECT_EQ(block->Media, DefaultStandardPaper().Media);
    EXPECT_EQ(block->Orientation, PortraitOrientation);
    EXPECT_EQ(block->Resolution, 300);
}

// One paper with its measures in pixels. Width and Height are those of the whole sheet as it lies,
// borders included, so landscape swaps them.
struct MeasureCase {
    const char* Media;
    std::uint16_t Orientation;
    std::uint16_t Resolution;
    int Width;
    int Height;
    int Border; // the quarter inch of an office printer, pixels
};

// GoogleTest finds this overload through the namespace of the type and uses it to show the
// parameter in its messages, where it would otherwise print raw bytes.
void PrintTo(const MeasureCase& c, std::ostream* out)
{
    *out << c.Media << (c.Orientation == LandscapeOrientation ? " landscape at " : " portrait at ") << c.Resolution;
}

class PdfMeasures : public PdfDriver, public ::testing::WithParamInterface<MeasureCase> {};

// Checks that the device capabilities and the escapes describe the same page: the capabilities
// give the printable area, the escapes the whole sheet and the corner where printing begins.
TEST_P(PdfMeasures, InformationContextAnswersThePage)
{
    const MeasureCase& c = GetParam();
    auto ic = CreateIC("PDF", Device, "FILE:", Block(c.Media, c.Orientation, c.Resolution));
    ASSERT_NE(ic, nullptr);
    // The border is taken off both sides: letter at 300 has 2550 - 2 * 75 = 2400 printable pixels
    // across.
    EXPECT_EQ(ic->GetDeviceCaps(HORZRES), c.Width - 2 * c.Border);
    EXPECT_EQ(ic->GetDeviceCaps(VERTRES), c.Height - 2 * c.Border);
    EXPECT_EQ(ic->GetDeviceCaps(LOGPIXELSX), c.Resolution);
    EXPECT_EQ(ic->GetDeviceCaps(LOGPIXELSY), c.Resolution);
    Point size;
    // Starts at -1, which no case expects, so an offset the driver left unwritten fails the
    // comparison below.
    Point offset{-1, -1};
    EXPECT_EQ(ic->Escape(GETPHYSPAGESIZE, 0, nullptr, &size), 1);
    EXPECT_EQ(ic->Escape(GETPRINTINGOFFSET, 0, nullptr, &offset), 1);
    // A file has no unprintable border, but the page keeps the one of an
    // office printer, so that default margins look like a printed page.
    EXPECT_EQ(size, (Point{c.Width, c.Height}));
    EXPECT_EQ(offset, (Point{c.Border, c.Border}));
}

// Sizes are cut to whole pixels: A4 at 150 per inch is 210 / 25.4 * 150 = 1240.2, so 1240, and 297
// mm gives 1753.9, so 1753. The border is a quarter of the resolution, cut likewise: 150 / 4 gives
// 37.
INSTANTIATE_TEST_SUITE_P(Papers, PdfMeasures,
                         ::testing::Values(MeasureCase{"na_letter_8.5x11in", PortraitOrientation, 300, 2550, 3300, 75},
                                           MeasureCase{"na_letter_8.5x11in", LandscapeOrientation, 300, 3300, 2550, 75},
                                           MeasureCase{"iso_a4_210x297mm", PortraitOrientation, 150, 1240, 1753, 37},
                                           MeasureCase{"na_legal_8.5x14in", PortraitOrientation, 600, 5100, 8400, 150}));

TEST_F(PdfDriver, InformationContextNeverStartsAJob)
{
    // The port is a real folder, not FILE:, so that a job started by mistake would show up in the
    // listing.
    auto ic = CreateIC("PDF", Device, Output.Path().string(), {});
    ASSERT_NE(ic, nullptr);
    // QUERYESCSUPPORT reads the number of the escape through a pointer, so the constant needs a
    // variable. The answer 0 means that the escape is not supported.
    const int startDoc = STARTDOC;
    EXPECT_EQ(ic->Escape(QUERYESCSUPPORT, sizeof startDoc, &startDoc, nullptr), 0);
    EXPECT_EQ(ic->Escape(STARTDOC, 3, "Job", nullptr), SP_ERROR);
    EXPECT_EQ(ic->Escape(NEWFRAME, 0, nullptr, nullptr), SP_ERROR);
    EXPECT_EQ(Output.Listing(), "");
}

// Follows a job of two pages from STARTDOC to ENDDOC, then starts a second one on the same
// context, which must be ready for it.
TEST_F(PdfDriver, JobBecomesADocumentNamedAfterIt)
{
    auto dc = Printer(Block("na_letter_8.5x11in", PortraitOrientation, 300));
    ASSERT_NE(dc, nullptr);
    int pagesAsked = 0;
    // Escape gets the address of this object, so it is declared in the test body, where it
    // outlives both jobs. Answering true lets the job go on.
    const PrinterAbortProc abortProc = [&](DeviceContext&, int code) {
        EXPECT_EQ(code, 0);
        ++pagesAsked;
        return true;
    };
    EXPECT_EQ(dc->Escape(SETABORTPROC, 0, &abortProc, nullptr), 1);
    // The colon is there on purpose: it is dropped from the name of the file, while the spaces
    // stay.
    const std::string name = "Ondulor: Ann Smith";
    EXPECT_EQ(dc->Escape(STARTDOC, static_cast<int>(name.size()), name.c_str(), nullptr), 1);
    dc->Rectangle(0, 0, 2550, 3300);
    dc->TextOut(300, 300, "Page one");
    EXPECT_EQ(dc->Escape(NEWFRAME, 0, nullptr, nullptr), 1);
    dc->TextOut(300, 300, "Page two");
    EXPECT_EQ(dc->Escape(NEWFRAME, 0, nullptr, nullptr), 1);
    EXPECT_EQ(dc->Escape(ENDDOC, 0, nullptr, nullptr), 1);
    // The abort procedure is asked once for each of the two NEWFRAME calls, and ENDDOC adds no
    // call.
    EXPECT_EQ(pagesAsked, 2);

    // The listing is compared as a whole, so a spool file left beside the document would fail here
    // too.
    ASSERT_EQ(Output.Listing(), "Ondulor Ann Smith.pdf\n");
    const std::string pdf = Output.ReadFile("Ondulor Ann Smith.pdf").value_or("");
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    EXPECT_EQ(PageCount(pdf), 2);

    // The next job of the same name never replaces the first document.
    EXPECT_EQ(dc->Escape(STARTDOC, static_cast<int>(name.size()), name.c_str(), nullptr), 1);
    // This job ends without a page and still makes a document. Its name is taken, so the number
    // (2) goes in before the extension.
    EXPECT_EQ(dc->Escape(ENDDOC, 0, nullptr, nullptr), 1);
    EXPECT_EQ(Output.Listing(), "Ondulor Ann Smith (2).pdf\nOndulor Ann Smith.pdf\n");
}

// A printed document is a file the user saves: their umask says who may read it.
class PrintedDocumentMode : public PdfDriver, public ::testing::WithParamInterface<mode_t> {
protected:
    // The mask belongs to the whole process and would otherwise leak into the tests that follow.
    void TearDown() override { ::umask(Saved); }

    // umask sets the new mask and returns the old one, so this initialiser does both at once. It
    // runs after the base fixture has made its folders and before SetUp.
    mode_t Saved = ::umask(GetParam());
};

TEST_P(PrintedDocumentMode, FollowsTheUmask)
{
    auto dc = Printer(Block("na_letter_8.5x11in", PortraitOrientation, 300));
    ASSERT_NE(dc, nullptr);
    const std::string name = "Ann Smith";
    EXPECT_EQ(dc->Escape(STARTDOC, static_cast<int>(name.size()), name.c_str(), nullptr), 1);
    dc->TextOut(300, 300, "Page one");
    EXPECT_EQ(dc->Escape(NEWFRAME, 0, nullptr, nullptr), 1);
    EXPECT_EQ(dc->Escape(ENDDOC, 0, nullptr, nullptr), 1);

    // The word struct is required, as the function stat hides the type of the same name.
    struct stat status {};
    ASSERT_EQ(::stat((Output / "Ann Smith.pdf").c_str(), &status), 0);
    // The mask 07777 drops the file type and keeps the permission and special bits. With a umask
    // of 027 the expected mode is 0666 & ~027 = 0640.
    EXPECT_EQ(status.st_mode & 07777, 0666 & ~GetParam());
}

INSTANTIATE_TEST_SUITE_P(Umasks, PrintedDocumentMode, ::testing::Values(022, 027, 077, 002));

// A job as the program prints it: each page drawn (or left blank) and ended.
struct PagesCase {
    const char* Name;
    std::vector<bool> PagesDrawn; // false: a page ended with nothing on it
};

void PrintTo(const PagesCase& c, std::ostream* out)
{
    *out << c.Name;
}

class PdfDriverPages : public PdfDriver, public testing::WithParamInterface<PagesCase> {};

// Pages are counted by NEWFRAME and not by what was drawn: a blank page must come out as a page,
// and ENDDOC must not add an empty one at the end.
TEST_P(PdfDriverPages, AreThePagesEndedAndNoMore)
{
    auto dc = Printer(Block("na_letter_8.5x11in", PortraitOrientation, 300));
    ASSERT_NE(dc, nullptr);
    const std::string name = "Ondulor: Pages";
    ASSERT_EQ(dc->Escape(STARTDOC, static_cast<int>(name.size()), name.c_str(), nullptr), 1);
    // Counts blank pages too, so the text on a page matches its place in the document.
    int number = 0;
    for (const bool drawn : GetParam().PagesDrawn) {
        ++number;
        if (drawn) {
            dc->Rectangle(100, 100, 2000, 3000);
            dc->TextOut(300, 300, "Page " + std::to_string(number));
        }
        // Called for blank pages as well. A failure returns from the test at once, as the page
        // count would mean nothing after it.
        ASSERT_EQ(dc->Escape(NEWFRAME, 0, nullptr, nullptr), 1);
    }
    ASSERT_EQ(dc->Escape(ENDDOC, 0, nullptr, nullptr), 1);
    const std::string pdf = Output.ReadFile("Ondulor Pages.pdf").value_or("");
    // For drawn, blank, drawn the document must hold 3 pages.
    EXPECT_EQ(PageCount(pdf), static_cast<int>(GetParam().PagesDrawn.size()));
}

INSTANTIATE_TEST_SUITE_P(Jobs, PdfDriverPages,
                         testing::Values(PagesCase{"one page", {true}}, PagesCase{"three pages", {true, true, true}},
                                         PagesCase{"a blank page between two", {true, false, true}}),
                         [](const testing::TestParamInfo<PagesCase>& info) {
                             // GoogleTest allows only letters, digits and underscores in the name
                             // of a parameter, so "one page" becomes "one_page".
                             std::string name = info.param.Name;
                             for (char& c : name)
                                 if (c == ' ')
                                     c = '_';
                             return name;
                         });

// One way to drop a started job. Abandon gets the owning pointer by reference, as one of the cases
// deletes the context, and Result is what it must return.
struct AbandonCase {
    const char* Name;
    std::function<int(std::unique_ptr<PrinterContext>&)> Abandon;
    int Result;
};

void PrintTo(const AbandonCase& c, std::ostream* out)
{
    *out << c.Name;
}

class AbandonedJob : public PdfDriver, public ::testing::WithParamInterface<AbandonCase> {};

// A job that does not end with ENDDOC leaves nothing behind: neither the
// document nor its spool file.
TEST_P(AbandonedJob, LeavesNoFile)
{
    // An empty block will do, as paper and resolution play no part in what is left behind.
    auto dc = Printer({});
    ASSERT_NE(dc, nullptr);
    ASSERT_EQ(dc->Escape(STARTDOC, 4, "Lost", nullptr), 1);
    dc->TextOut(10, 10, "Never printed");
    EXPECT_EQ(GetParam().Abandon(dc), GetParam().Result);
    // The context is destroyed before the folder is listed, so whatever it cleans up at its end is
    // done by then. For a pointer that is already empty this does nothing.
    dc.reset();
    EXPECT_EQ(Output.Listing(), "");
}

// The three ways are an explicit ABORTDOC, deleting the context in the middle of the job, and an
// abort procedure that answers false. The second has no result of its own to check and returns a
// plain 0.
INSTANTIATE_TEST_SUITE_P(
    Ways, AbandonedJob,
    ::testing::Values(AbandonCase{"AbortDoc", [](auto& dc) { return dc->Escape(ABORTDOC, 0, nullptr, nullptr); }, 1},
                      AbandonCase{"DeletedUnfinished", [](auto& dc) { DeleteDC(dc); return 0; }, 0},
                      AbandonCase{"AbortProcStops",
                                  [](auto& dc) {
                                      // Lives only as long as this lambda, which is enough: it is
                                      // asked during the NEWFRAME below.
                                      const PrinterAbortProc stop = [](DeviceContext&, int) { return false; };
                                      dc->Escape(SETABORTPROC, 0, &stop, nullptr);
                                      // Kept in a variable because ENDDOC has to be tried before
                                      // the result is returned.
                                      const int newFrame = dc->Escape(NEWFRAME, 0, nullptr, nullptr);
                                      // The job is over: it cannot be ended any more.
                                      EXPECT_EQ(dc->Escape(ENDDOC, 0, nullptr, nullptr), SP_ERROR);
                                      return newFrame;
                                  },
                                  SP_APPABORT}),
    [](const auto& info) { return std::string(info.param.Name); });

// A job that cannot start is told by the platform, as a spooler would: a
// message that names the printer and the reason, after which the failure
// counts as told.
struct StartFailureCase {
    const char* Name;
    // Prepares the port of a folder the job cannot use and gives the reason the
    // message must hold.
    std::function<std::string(const std::filesystem::path& output, std::string& port)> Prepare;
    // True runs the job with the output folder made read-only; false runs it directly, as the port
    // itself is then what fails.
    bool ReadOnly;
};

void PrintTo(const StartFailureCase& c, std::ostream* out)
{
    *out << c.Name;
}

class JobThatCannotStart : public PdfDriver, public ::testing::WithParamInterface<StartFailureCase> {
protected:
    // The answerer outlives the action that set it and refers to that action's list of boxes, so
    // it has to be removed before a later test can bring up a message.
    void TearDown() override { SetMessageBoxAnswererForTesting({}); }
};

TEST_P(JobThatCannotStart, IsToldWithThePrinterAndTheReason)
{
    const StartFailureCase& c = GetParam();
    std::string port;
    // Prepare may put a file into the folder, so the listing to compare with is taken after it.
    const std::string reason = c.Prepare(Output.Path(), port);
    const std::string listing = Output.Listing();
    // Both choices take a folder and an action, so the lambda without captures turns into the same
    // function pointer type and one call serves both cases.
    const bool told = (c.ReadOnly ? RunWithReadOnlyFolder : [](const std::filesystem::path&,
                                                                  const std::function<bool()>& action) {
        return action();
    })(Output.Path(), [&] {
        std::vector<MessageBoxCall> boxes;
        // Answers each message box with OK, so none waits for a user, and keeps the call for the
        // checks below.
        SetMessageBoxAnswererForTesting([&boxes](const MessageBoxCall& call) {
            boxes.push_back(call);
            return IDOK;
        });
        // A lambda that returns bool cannot use ASSERT, so a missing context is answered as false
        // and fails the EXPECT_TRUE outside.
        auto dc = CreateDC("PDF", Device, port, {});
        if (!dc)
            return false;
        const int result = dc->Escape(STARTDOC, 4, "Lost", nullptr);
        // Exactly one box may appear: a second would tell the user the same failure twice. The
        // text must begin with the printer and the port and hold the reason somewhere after that.
        const bool named = boxes.size() == 1 && boxes[0].Caption == "Ondulor: Print Error" &&
                           boxes[0].Flags == (MB_ICONSTOP | MB_OK) &&
                           boxes[0].Text.starts_with(std::string("Unable to print on PDF Printer printer on ") + port) &&
                           boxes[0].Text.find(reason) != std::string::npos;
        if (!named)
            for (const auto& box : boxes)
                std::cerr << "box: " << box.Caption << ": " << box.Text << "\n";
        // A negative result with the SP_NOTREPORTED bit clear tells the caller that the job failed
        // and that the user already knows.
        return named && result < 0 && (result & SP_NOTREPORTED) == 0;
    });
    EXPECT_TRUE(told);
    EXPECT_EQ(Output.Listing(), listing);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, JobThatCannotStart,
    ::testing::Values(StartFailureCase{"ReadOnlyFolder",
                                       [](const std::filesystem::path& output, std::string& port) {
                                           port = output.string();
                                           return std::string("Permission denied");
                                       },
                                       true},
                      StartFailureCase{"FolderBelowAFile",
                                       [](const std::filesystem::path& output, std::string& port) {
                                           // The stream is a temporary and closes at the end of
                                           // this statement, so the file is in place before the
                                           // job looks at it.
                                           std::ofstream(output / "file") << "not a folder\n";
                                           // A path that leads through a regular file cannot be
                                           // made into a folder, whatever the rights of the user.
                                           port = (output / "file" / "Prints").string();
                                           return "The folder " + port + " cannot be made: Not a directory";
                                       },
                                       false}),
    [](const auto& info) { return std::string(info.param.Name); });

// The setup dialog of the driver, answered as a user would.
class PdfSetupDialog : public PdfDriver {
protected:
    // Runs the driver's dialog from input; act changes the dialog and closes it.
    int Prompt(const std::vector<std::uint8_t>& input, std::vector<std::uint8_t>& output,
               std::function<void(QDialog&)> act)
    {
        bool found = false;
        // Queued before the driver is called, because that call does not return until the dialog
        // closes. The timer fires inside the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QDialog*>(widget);
                // The object name and the visibility pick out the driver's dialog among all the
                // top-level widgets of the application.
                if (dialog != nullptr && dialog->isVisible() && dialog->objectName() == "DriverSetupDialog") {
                    found = true;
                    // act must close the dialog, or the ExtDeviceMode call below would wait for
                    // ever.
                    act(*dialog);
                    return;
                }
            }
        });
        // Cleared first, so a block found here afterwards was written by this call.
        output.assign(SetupBlockSize, 0);
        const int answer = ExtDeviceMode(nullptr, nullptr, output.data(), Device, "FILE:", input.data(), nullptr,
                                         DM_PROMPT | DM_MODIFY | DM_COPY);
        EXPECT_TRUE(found);
        return answer;
    }
};

TEST_F(PdfSetupDialog, OkGivesTheChosenPaperAndOrientation)
{
    const auto input = Block("na_letter_8.5x11in", PortraitOrientation, 300);
    std::vector<std::uint8_t> output;
    const int answer = Prompt(input, output, [](QDialog& dialog) {
        auto* paper = dialog.findChild<QComboBox*>("Paper");
        ASSERT_NE(paper, nullptr);
        // The dialog must open on the paper of the input block, not on the default of the device.
        EXPECT_EQ(paper->currentText().toStdString(), "Letter (8.5 × 11 in)");
        paper->setCurrentIndex(paper->findText("A4 (210 × 297 mm)"));
        dialog.findChild<QRadioButton*>("Landscape")->click();
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    // OK answers 1 and Cancel 2, so a caller can tell them apart although both write a block.
    EXPECT_EQ(answer, 1);
    const auto block = ParseSetupBlock(output, SignatureOf(output));
    ASSERT_TRUE(block.has_value());
    EXPECT_EQ(block->Media, "iso_a4_210x297mm");
    EXPECT_EQ(block->Orientation, LandscapeOrientation);
    EXPECT_EQ(block->DeviceName, Device);
    // The block from the dialog is handed on unchanged, which shows that a context accepts it as
    // it is. A4 landscape at 300 gives 297 / 25.4 * 300 = 3507.9, cut to 3507.
    auto ic = CreateIC("PDF", Device, "FILE:", output);
    ASSERT_NE(ic, nullptr);
    EXPECT_EQ(ic->GetDeviceCaps(HORZRES), 3507 - 2 * 75); // A4 across, less its borders
}

TEST_F(PdfSetupDialog, CancelWritesTheBlockItStartedFrom)
{
    const auto input = Block("na_legal_8.5x14in", LandscapeOrientation, 600);
    std::vector<std::uint8_t> output;
    const int answer = Prompt(input, output, [](QDialog& dialog) {
        // A change is made before the dialog is dismissed, so the test would notice if Cancel let
        // it through.
        dialog.findChild<QRadioButton*>("Portrait")->click();
        dialog.reject();
    });
    EXPECT_EQ(answer, 2);
    EXPECT_EQ(output, input);
}

} // namespace

namespace {

// A spool file that cannot grow (here: the file size the process may write is
// limited, as a full disk would stop it) ends the job as out of disk space, not
// yet reported, and leaves no file. The job runs in a child process, which
// alone gets the limit.
TEST_F(PdfDriver, SpoolFileThatCannotGrowIsOutOfDisk)
{
    // The child gets a copy of the fixture, with the library already loaded and the same Output
    // folder.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, with 0 for the expected result and 1 for any other. It thus
    // never goes on into the test runner, and no destructor runs in it.
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // With SIGXFSZ ignored, a write beyond 2048 bytes fails with an error that the driver can
        // report; by default the signal would end the process.
        const rlimit limit{2048, 2048};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        auto dc = Printer({});
        // A missing context gives 0, which skips the pages and ENDDOC and ends in exit code 1.
        int result = dc ? dc->Escape(STARTDOC, 4, "Full", nullptr) : 0;
        // When the failure shows depends on how much is buffered, so pages are printed until
        // NEWFRAME reports it, 20 at most.
        for (int page = 0; page < 20 && result > 0; ++page) {
            for (int line = 0; line < 60; ++line)
                dc->TextOut(100, 100 + 50 * line, "A line of text that fills the spool file page after page");
            result = dc->Escape(NEWFRAME, 0, nullptr, nullptr);
        }
        // The failure may also come as late as ENDDOC, when the rest of the file is written.
        if (result > 0)
            result = dc->Escape(ENDDOC, 0, nullptr, nullptr);
        ::_exit(result == SP_OUTOFDISK && (result & SP_NOTREPORTED) != 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit code, so this is checked before the code is read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // No destructor ran in the child, so the spool file must have been removed by the failing call
    // itself.
    EXPECT_EQ(Output.Listing(), "");
}

} // namespace
