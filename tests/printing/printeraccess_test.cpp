/*
 * Checks how the default printer is read from win.ini, how a context on it is opened and measured,
 * how margins become pixels, and how the driver's own setup is run. Each test writes a private
 * win.ini, calls the code under test and then looks at the shared printer state, the recorded
 * message boxes and beeps, and the log kept by a test driver. Setup blocks carry a device name and
 * page metrics, so the measured offsets reveal which block the driver really used. RunDriverSetup
 * works from the names ReadDefaultPrinter has stored, so its tests call that first.
 */
#include "printing/printeraccess.h"

#include "app/chartsettings.h"
#include "platform/dos/loadedlibrary.h"
#include "platform/messagebox.h"
#include "platform/printing/defaultprintqueue.h"
#include "printing/printerstate.h"
#include "tests/support/seamguard.h"
#include "tests/support/tempfolder.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <ostream>

#include <array>
#include <cstring>
#include <optional>

namespace {

using Metrics = std::array<std::int32_t, 8>; // paper w, h, offset x, y, printable w, h, resolution x, y

// A setup block of the test driver for device with metrics.
std::vector<std::uint8_t> TestBlock(const std::string& device, const Metrics& metrics)
{
    // The name takes bytes 0 to 31 and the eight 32-bit metrics take bytes 32 to 63, which fills
    // the 64 bytes exactly.
    std::vector<std::uint8_t> block(64, 0);
    // At most 31 characters are copied, so byte 31 stays zero and ends the name even when the
    // device name is longer.
    std::memcpy(block.data(), device.data(), std::min<std::size_t>(device.size(), 31));
    std::memcpy(block.data() + 32, metrics.data(), sizeof metrics);
    return block;
}

// The reverse of TestBlock for the metrics half. The block must hold at least 64 bytes, so callers
// check its size first.
Metrics MetricsOf(const std::vector<std::uint8_t>& block)
{
    Metrics metrics{};
    std::memcpy(metrics.data(), block.data() + 32, sizeof metrics);
    return metrics;
}

// The page the test driver reports when it is given no block: 2550 by 3300 pixels at 300 per inch
// is 8.5 by 11 inches, and 75 + 2400 + 75 makes up the full width.
constexpr Metrics Letter300 = {2550, 3300, 75, 75, 2400, 3150, 300, 300};

// Gives each test an empty printer state, its own win.ini and recorders for boxes and beeps, with
// the test driver loaded and its log cleared.
class PrinterAccess : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The printer state is shared by the whole process, so names or measurements from an
        // earlier test would otherwise show up in this one.
        ThePrinterState() = PrinterState();
        // Answers each box at once with IDOK, so a test never waits for a user, and keeps the call
        // for the checks.
        BoxAnswerer.Set([this](const MessageBoxCall& call) {
            Boxes.push_back(call);
            return IDOK;
        });
        BeepListener.Set([this](unsigned flags) { Beeps.push_back(flags); });
        // The test driver stays loaded through the test, so its log survives
        // the loads and releases of the code under test.
        UseDevice("Test Printer,TESTDRV,LPT1:");
        Driver = LoadedLibrary::Load("TESTDRV.DRV");
        ASSERT_TRUE(Driver.has_value());
        reinterpret_cast<void (*)()>(Driver->ProcAddress("TestDriverClearLog"))();
    }

    void TearDown() override
    {
        ThePrinterState() = PrinterState();
    }

    // Rewrites win.ini as a whole, so an earlier device line is gone. No value leaves the device
    // line out, while an empty string writes the line with nothing after the equals sign; the code
    // under test meets two different situations.
    void UseDevice(const std::optional<std::string>& entry)
    {
        std::string text = "[windows]\nSystemDirectory=" + std::string(ONDULOR_TEST_DRIVER_FOLDER) + "\n";
        if (entry)
            text += "device=" + *entry + "\n";
        Windows.WriteFile("win.ini", text);
    }

    // Everything TESTDRV has logged since SetUp cleared it, as one string without separators.
    // Other test drivers keep their own logs, which have to be fetched through their own library.
    std::string DriverLog() const
    {
        return reinterpret_cast<const char* (*)()>(Driver->ProcAddress("TestDriverLog"))();
    }

    ChartSettings Settings;
    TempWindowsDirectory Windows;
    std::optional<LoadedLibrary> Driver;
    std::vector<MessageBoxCall> Boxes;
    std::vector<unsigned> Beeps;
    // Declared after Boxes and Beeps, so that these guards are destroyed first, while the vectors
    // their callbacks write to still exist.
    MessageBoxAnswerer BoxAnswerer;
    MessageBeepListener BeepListener;
    DefaultPrintQueueFinder QueueFinder;
};

// ReadDefaultPrinter

struct EntryCase {
    const char* Entry;
    // When false, only the return value of ReadDefaultPrinter is checked and the names below are
    // ignored.
    bool Splits;
    const char* Device = "";
    const char* Driver = "";
    const char* Port = "";
    const char* Description = "";
};

// GoogleTest finds this function by the type of its argument and uses it to show the parameter in
// its messages; without it the case would appear as raw bytes.
void PrintTo(const EntryCase& c, std::ostream* out)
{
    *out << '"' << c.Entry << '"';
}

class DefaultPrinterEntry : public PrinterAccess, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(DefaultPrinterEntry, SplitsAtTheFirstTwoCommas)
{
    const EntryCase& c = GetParam();
    UseDevice(c.Entry);
    EXPECT_EQ(ReadDefaultPrinter(), c.Splits);
    if (!c.Splits)
        return;
    const PrinterState& state = ThePrinterState();
    EXPECT_EQ(state.PrinterDevice, c.Device);
    EXPECT_EQ(state.PrinterDriver, c.Driver);
    EXPECT_EQ(state.PrinterPort, c.Port);
    EXPECT_EQ(state.PrinterDescription, c.Description);
}

// The last entry shows that nothing is trimmed: the device keeps its trailing blank, and as the
// description adds " printer on " to it, two blanks stand in the middle and no port follows.
INSTANTIATE_TEST_SUITE_P(
    Entries, DefaultPrinterEntry,
    ::testing::Values(
        EntryCase{"Laser Printer,LASERDRV,LPT1:", true, "Laser Printer", "LASERDRV", "LPT1:",
                  "Laser Printer printer on LPT1:"},
        EntryCase{"Laser Printer", false, "", "", "", ""},
        EntryCase{"Laser Printer,LASERDRV", false, "", "", "", ""},
        EntryCase{"", false, "", "", "", ""},
        // A comma in the port belongs to the port.
        EntryCase{"Laser Printer,LASERDRV,LPT1:,COM2:", true, "Laser Printer", "LASERDRV", "LPT1:,COM2:",
                  "Laser Printer printer on LPT1:,COM2:"},
        // Blanks inside the entry stay; empty names are names.
        EntryCase{"Laser , DRV ,", true, "Laser ", " DRV ", "", "Laser  printer on "}));

// Without a printer in win.ini and without a print queue the built-in PDF
// printer is the default; its line in the Print dialog names it once. A
// win.ini that names it by its old device name still reaches the same driver.
TEST_F(PrinterAccess, TheBuiltInPdfPrinterReadsWell)
{
    // Reports that there is no print queue, so the result does not depend on the printers set up
    // on the machine running the test.
    QueueFinder.Set([] { return std::optional<std::string>(); });
    UseDevice(std::nullopt);
    ASSERT_TRUE(ReadDefaultPrinter());
    EXPECT_EQ(ThePrinterState().PrinterDescription, "PDF printer on FILE:");
    EXPECT_EQ(ThePrinterState().PrinterDriver, "PDF");
    UseDevice("PDF Printer,PDF,FILE:");
    ASSERT_TRUE(ReadDefaultPrinter());
    EXPECT_EQ(ThePrinterState().PrinterDriver, "PDF");
}

TEST_F(PrinterAccess, LongNamesAreCutToEightyCharacters)
{
    const std::string device(90, 'd');
    const std::string port(70, 'p');
    UseDevice(device + ",DRV," + port);
    ASSERT_TRUE(ReadDefaultPrinter());
    const PrinterState& state = ThePrinterState();
    EXPECT_EQ(state.PrinterDevice, std::string(80, 'd'));
    EXPECT_EQ(state.PrinterPort, port);
    // The description is cut as well. Untruncated it would be 80 + 12 + 70 = 162 characters, so
    // the first 80 are just the device name; the 70 characters of the port fit their own limit and
    // stay whole.
    EXPECT_EQ(state.PrinterDescription, std::string(80, 'd'));
}

// OpenPrinter

TEST_F(PrinterAccess, MissingOrMalformedEntryBeepsAndSaysSo)
{
    // Entries with no comma, with one comma and with nothing at all must end alike. Boxes and
    // beeps are cleared on each round so that exactly one of each can be expected.
    for (const std::string entry : {"Laser Printer", "Laser Printer,LASERDRV", ""}) {
        SCOPED_TRACE(entry);
        Boxes.clear();
        Beeps.clear();
        UseDevice(entry);
        EXPECT_FALSE(OpenPrinter(PrinterContextKind::Information, nullptr, Settings, {}));
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0].Text, "Cannot identify default printer. Use Control Panel to set a default printer.");
        EXPECT_EQ(Boxes[0].Caption, "Ondulor: Print Error");
        EXPECT_EQ(Boxes[0].Flags, MB_ICONSTOP | MB_OK);
        EXPECT_EQ(Beeps, std::vector<unsigned>{MB_ICONSTOP});
    }
}

TEST_F(PrinterAccess, ContextThatCannotBeMadeNamesThePrinterWithoutBeep)
{
    // Both drivers fail to give a context, and the user sees the same text for either. The entry
    // itself splits correctly, which is why the message can name the printer and port.
    for (const std::string driver : {"MISSING", "BROKEN"}) {
        SCOPED_TRACE(driver);
        Boxes.clear();
        UseDevice("Laser Printer," + driver + ",LPT1:");
        EXPECT_FALSE(OpenPrinter(PrinterContextKind::Device, nullptr, Settings, {}));
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0].Text, "Unable to print on Laser Printer printer on LPT1:");
        EXPECT_EQ(Boxes[0].Flags, MB_ICONSTOP | MB_OK);
        EXPECT_TRUE(Beeps.empty());
        EXPECT_EQ(ThePrinterState().PrinterDC, nullptr);
    }
}

TEST_F(PrinterAccess, MeasuresThePageOfTheDriver)
{
    ASSERT_TRUE(OpenPrinter(PrinterContextKind::Information, nullptr, Settings, {}));
    const PrinterState& state = ThePrinterState();
    ASSERT_NE(state.PrinterDC, nullptr);
    EXPECT_EQ(state.PrinterDC->Kind(), PrinterContextKind::Information);
    EXPECT_EQ(state.PrintableWidth, 2400);
    EXPECT_EQ(state.PrintableHeight, 3150);
    EXPECT_EQ(state.PhysicalWidth, 2550);
    EXPECT_EQ(state.PhysicalHeight, 3300);
    EXPECT_EQ(state.PrintingOffsetX, 75);
    EXPECT_EQ(state.PrintingOffsetY, 75);
    EXPECT_EQ(state.PixelsPerInchX, 300);
    EXPECT_EQ(state.PixelsPerInchY, 300);
    // The order is left, right, top, bottom. The right value is what remains of the paper, 2550 -
    // 75 - 2400 = 75, and the bottom value is 3300 - 75 - 3150 = 75.
    EXPECT_EQ(state.MinimumMargins, (std::array<std::int16_t, 4>{75, 75, 75, 75}));
    EXPECT_EQ(state.PageMargins, (std::array<std::int16_t, 4>{0, 0, 0, 0}));
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(PrinterAccess, OpensADeviceContextWhenAskedFor)
{
    ASSERT_TRUE(OpenPrinter(PrinterContextKind::Device, nullptr, Settings, {}));
    EXPECT_EQ(ThePrinterState().PrinterDC->Kind(), PrinterContextKind::Device);
}

// One page with the user's margins and the two sets of pixels expected from them. All three margin
// arrays run left, right, top, bottom. MinimumMargins is the unprintable border, and PageMargins
// is what the user's margin still asks for beyond it, never less than zero.
struct MarginCase {
    const char* Name;
    Metrics Page;
    std::array<std::int32_t, 4> Margins;
    bool Inches;
    std::array<std::int16_t, 4> MinimumMargins;
    std::array<std::int16_t, 4> PageMargins;
};

void PrintTo(const MarginCase& c, std::ostream* out)
{
    *out << c.Name;
}

class PageMarginCase : public PrinterAccess, public ::testing::WithParamInterface<MarginCase> {};

TEST_P(PageMarginCase, MarginsAreMeasuredFromThePrintableArea)
{
    const MarginCase& c = GetParam();
    Settings.Margins = c.Margins;
    Settings.MarginUnits = c.Inches ? MarginUnits::Inches : MarginUnits::Centimetres;
    // The block is named after the current device, otherwise it would be ignored and the driver
    // would report its default page instead of the one in the case.
    ASSERT_TRUE(OpenPrinter(PrinterContextKind::Information, nullptr, Settings, TestBlock("Test Printer", c.Page)));
    EXPECT_EQ(ThePrinterState().MinimumMargins, c.MinimumMargins);
    EXPECT_EQ(ThePrinterState().PageMargins, c.PageMargins);
}

// In the Centimetres case the left margin is 64516 / 25400 = 2.54 cm, one inch or 300 pixels, less
// the 75 pixel border: 225. The right one is 1 cm, 118 pixels, which leaves 43. The bottom margin
// of 0 lies inside the border and gives 0, not -75.
INSTANTIATE_TEST_SUITE_P(
    Examples, PageMarginCase,
    ::testing::Values(
        // A quarter inch is 74 pixels at 300 per inch (the divisions truncate).
        MarginCase{"QuarterInchOffset50", {2550, 3300, 50, 50, 2450, 3200, 300, 300}, {6350, 6350, 6350, 6350}, true,
                   {50, 50, 50, 50}, {24, 24, 24, 24}},
        MarginCase{"QuarterInchOffset100", {2550, 3300, 100, 100, 2350, 3100, 300, 300}, {6350, 6350, 6350, 6350},
                   true, {100, 100, 100, 100}, {0, 0, 0, 0}},
        // 2.54 centimetres are one inch.
        MarginCase{"Centimetres", {2550, 3300, 75, 75, 2400, 3150, 300, 300}, {64516, 25400, 64516, 0}, false,
                   {75, 75, 75, 75}, {225, 43, 225, 0}},
        // A printable area reaching the right edge, or beyond it, leaves no
        // right border, never a negative one.
        MarginCase{"PrintableToTheRightEdge", {2550, 3300, 75, 75, 2475, 3150, 300, 300}, {25400, 25400, 0, 0}, true,
                   {75, 0, 75, 75}, {225, 300, 0, 0}},
        MarginCase{"PrintableBeyondTheEdges", {2550, 3300, 75, 75, 2500, 3300, 300, 300}, {0, 0, 0, 0}, true,
                   {75, 0, 75, 0}, {0, 0, 0, 0}},
        // Left and right use the horizontal resolution, top and bottom the vertical.
        MarginCase{"TwoResolutions", {1275, 3300, 0, 0, 1275, 3300, 150, 300}, {25400, 50800, 25400, 50800}, true,
                   {0, 0, 0, 0}, {150, 300, 300, 600}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PrinterAccess, SetupBlockOfAnotherPrinterIsIgnored)
{
    const auto other = TestBlock("Other Printer", {2550, 3300, 10, 10, 2530, 3280, 300, 300});
    ASSERT_TRUE(OpenPrinter(PrinterContextKind::Information, nullptr, Settings, other));
    // The foreign block asks for an offset of 10, so 75 shows that the driver's default page was
    // measured; the log confirms that the driver was handed no block.
    EXPECT_EQ(ThePrinterState().PrintingOffsetX, 75);
    EXPECT_EQ(DriverLog(), "Layout(none)");
}

TEST_F(PrinterAccess, SetupBlockNamesAreComparedExactly)
{
    // The name differs from the device only in its capitals, which is enough for the block to be
    // passed over. The second half repeats the call with the exact name to show that the same
    // metrics are then used.
    const auto differentCase = TestBlock("test printer", {2550, 3300, 10, 10, 2530, 3280, 300, 300});
    ASSERT_TRUE(OpenPrinter(PrinterContextKind::Information, nullptr, Settings, differentCase));
    EXPECT_EQ(ThePrinterState().PrintingOffsetX, 75);

    const auto own = TestBlock("Test Printer", {2550, 3300, 10, 10, 2530, 3280, 300, 300});
    ASSERT_TRUE(OpenPrinter(PrinterContextKind::Information, nullptr, Settings, own));
    EXPECT_EQ(ThePrinterState().PrintingOffsetX, 10);
}

TEST_F(PrinterAccess, BlockTooShortForADeviceNameIsNoBlock)
{
    // Ten bytes cannot hold the 32-byte name field, so the block has to be refused by its size
    // before a name is read from it.
    const std::vector<std::uint8_t> stub(10, 'T');
    ASSERT_TRUE(OpenPrinter(PrinterContextKind::Information, nullptr, Settings, stub));
    EXPECT_EQ(DriverLog(), "Layout(none)");
}

// A device name longer than the block holds is matched by the 31 characters
// the block keeps, so the printer gets its own settings back.
TEST_F(PrinterAccess, LongDeviceNameFindsItsOwnBlock)
{
    // The name has 38 characters, and the block keeps "Department printer on the secon". Comparing
    // the full name with that would never match.
    const std::string device = "Department printer on the second floor";
    UseDevice(device + ",TESTDRV,LPT1:");
    const auto own = TestBlock(device, {2550, 3300, 10, 10, 2530, 3280, 300, 300});
    ASSERT_TRUE(OpenPrinter(PrinterContextKind::Information, nullptr, Settings, own));
    EXPECT_EQ(ThePrinterState().PrintingOffsetX, 10);
}

TEST_F(PrinterAccess, StoredMarginsAreUsedEvenWhenTheBlockIsIgnored)
{
    Settings.Margins = {25400, 25400, 25400, 25400};
    ASSERT_TRUE(OpenPrinter(PrinterContextKind::Information, nullptr, Settings, {}));
    // One inch is 300 pixels, less the 75 pixel border of the driver's default page. The margins
    // come from the settings, not from the block, so an empty block does not lose them.
    EXPECT_EQ(ThePrinterState().PageMargins, (std::array<std::int16_t, 4>{225, 225, 225, 225}));
}

// MarginToPixels

struct PixelCase {
    std::int32_t Margin;
    bool Inches;
    int Resolution;
    std::int16_t Pixels;
};

void PrintTo(const PixelCase& c, std::ostream* out)
{
    *out << c.Margin << (c.Inches ? " inches at " : " cm at ") << c.Resolution;
}

class MarginPixels : public ::testing::TestWithParam<PixelCase> {};

// Pins the exact rounding of MarginToPixels, since saved margins must land on the same pixels each
// time. The unit decides whether 25400 means one inch or one centimetre.
TEST_P(MarginPixels, TruncatesLikeTheOldArithmetic)
{
    const PixelCase& c = GetParam();
    EXPECT_EQ(MarginToPixels(c.Margin, c.Inches ? MarginUnits::Inches : MarginUnits::Centimetres, c.Resolution),
              c.Pixels);
}

// Several values would differ under one division at the end: 6350 would give 75 instead of 74, and
// 99 would give 1, as 99 * 300 / 25400 is about 1.17, instead of 0. In centimetres 25400 gives 300
// / 2.54, about 118.1, cut to 118. At 600 per inch 2540000 would be 60000 pixels, so it is held at
// 32767.
INSTANTIATE_TEST_SUITE_P(Margins, MarginPixels,
                         ::testing::Values(PixelCase{25400, true, 300, 300}, PixelCase{25400, false, 300, 118},
                                           PixelCase{6350, true, 300, 74}, PixelCase{64516, false, 300, 300},
                                           PixelCase{0, true, 300, 0}, PixelCase{99, true, 300, 0},
                                           PixelCase{2540000, true, 300, 30000},
                                           PixelCase{2540000, false, 300, 11811},
                                           // Beyond 16 bits the margin is held at the limit, never
                                           // wrapped into a small or negative one.
                                           PixelCase{2540000, true, 600, 32767},
                                           PixelCase{-25400, true, 300, -300}));

// RunDriverSetup

TEST_F(PrinterAccess, DriverThatCannotBeLoadedIsReported)
{
    // The third name is long enough for the file name cut to remove its extension, so the driver
    // is looked for under a name that does not exist.
    for (const std::string driver : {"BROKEN", "MISSING", "TESTDRVLONGNAME"}) {
        SCOPED_TRACE(driver);
        Boxes.clear();
        UseDevice("Test Printer," + driver + ",LPT1:");
        ASSERT_TRUE(ReadDefaultPrinter());
        std::vector<std::uint8_t> block;
        EXPECT_FALSE(RunDriverSetup(nullptr, Settings, block, {}));
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0].Text, "Unable to load printer driver. Please refer to the 'Troubleshooting' section in "
                                 "your User's Guide.");
        EXPECT_EQ(Boxes[0].Caption, "Ondulor: Print Error");
        EXPECT_EQ(Boxes[0].Flags, MB_ICONSTOP | MB_OK);
        EXPECT_TRUE(Beeps.empty());
        // A failed setup leaves the caller's block as it was, here empty.
        EXPECT_TRUE(block.empty());
    }
}

// The limit counts the name and ".DRV" together: seven letters plus four make eleven and fit, ten
// letters leave room only for ".D", and fifteen lose the extension and their own last three
// letters.
TEST_F(PrinterAccess, DriverFileNameIsCutToTwelveCharacters)
{
    EXPECT_EQ(DriverFileName("TESTDRV"), "TESTDRV.DRV");
    EXPECT_EQ(DriverFileName("TESTDRVLONGNAME"), "TESTDRVLONGN");
    EXPECT_EQ(DriverFileName("LONGERNAME"), "LONGERNAME.D");
}

TEST_F(PrinterAccess, OlderDriverRunsItsOwnDialogAndLeavesTheBlock)
{
    UseDevice("Test Printer,DMONLY,LPT1:");
    ASSERT_TRUE(ReadDefaultPrinter());
    // The library is held by the test so that its log outlives the load and release done by
    // RunDriverSetup; DriverLog would read the log of TESTDRV instead.
    auto dmOnly = LoadedLibrary::Load("DMONLY.DRV");
    ASSERT_TRUE(dmOnly.has_value());
    const auto log = reinterpret_cast<const char* (*)()>(dmOnly->ProcAddress("TestDriverLog"));

    std::vector<std::uint8_t> block = TestBlock("Test Printer", {2550, 3300, 10, 10, 2530, 3280, 300, 300});
    const std::vector<std::uint8_t> before = block;
    EXPECT_TRUE(RunDriverSetup(nullptr, Settings, block, {}));
    EXPECT_EQ(block, before);
    // The driver's dialog gets only the device and port, so it cannot change the block. The block
    // is still passed on for the measurement that follows, which is why the offset becomes 10.
    EXPECT_EQ(std::string(log()), "DeviceMode(Test Printer,LPT1:)Layout(Test Printer)");
    EXPECT_EQ(ThePrinterState().PrintingOffsetX, 10);
    EXPECT_EQ(ThePrinterState().PrinterDC, nullptr);
    EXPECT_TRUE(Boxes.empty());
}

// A driver that offers no setup call is not an error: the result is true, no box appears, the
// block stays empty and the page is measured with the driver's defaults.
TEST_F(PrinterAccess, DriverWithoutSetupShowsNothingButMeasures)
{
    UseDevice("Test Printer,NOSETUP,LPT1:");
    ASSERT_TRUE(ReadDefaultPrinter());
    auto noSetup = LoadedLibrary::Load("NOSETUP.DRV");
    ASSERT_TRUE(noSetup.has_value());
    const auto log = reinterpret_cast<const char* (*)()>(noSetup->ProcAddress("TestDriverLog"));

    std::vector<std::uint8_t> block;
    EXPECT_TRUE(RunDriverSetup(nullptr, Settings, block, {}));
    EXPECT_TRUE(block.empty());
    EXPECT_EQ(std::string(log()), "Layout(none)");
    EXPECT_EQ(ThePrinterState().PhysicalWidth, 2550);
    EXPECT_TRUE(Boxes.empty());
    // No override cursor may remain after the call, or the pointer would stay changed for the
    // whole application.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

struct SetupInputCase {
    const char* Name;
    const char* DialogBlockDevice;   // nullptr for no block
    const char* FallbackDevice;      // nullptr for none
    const char* ExpectedInput;       // the device named by the block handed to the driver
    // Which page the driver's dialog is expected to begin with; the test picks the metrics to
    // compare from it.
    enum { Defaults, DialogBlock, Fallback } Start;
};

void PrintTo(const SetupInputCase& c, std::ostream* out)
{
    *out << c.Name;
}

class SetupInput : public PrinterAccess, public ::testing::WithParamInterface<SetupInputCase> {};

// Follows a block through the setup: the first driver call, with mode 0, only asks how large a
// block must be, the second receives the chosen starting block and writes the result, and the
// layout is then measured from that result. The log has to show exactly these three steps in this
// order.
TEST_P(SetupInput, DriverStartsFromTheRightBlockAndWritesTheDialogBlock)
{
    const SetupInputCase& c = GetParam();
    ASSERT_TRUE(ReadDefaultPrinter());
    // The two pages have different offsets because both blocks can carry the same device name.
    // Only the numbers then tell which one the driver was given.
    const Metrics dialogPage = {2550, 3300, 20, 30, 2500, 3200, 300, 300};
    const Metrics fallbackPage = {2550, 3300, 40, 50, 2450, 3200, 300, 300};
    std::vector<std::uint8_t> block;
    if (c.DialogBlockDevice != nullptr)
        block = TestBlock(c.DialogBlockDevice, dialogPage);
    std::vector<std::uint8_t> fallback;
    if (c.FallbackDevice != nullptr)
        fallback = TestBlock(c.FallbackDevice, fallbackPage);

    EXPECT_TRUE(RunDriverSetup(nullptr, Settings, block, fallback));

    EXPECT_EQ(DriverLog(), "ExtDeviceMode(0,Test Printer,LPT1:,none)ExtDeviceMode(14,Test Printer,LPT1:," +
                               std::string(c.ExpectedInput) + ")Layout(Test Printer)");
    // The test driver's dialog turns the page it started from.
    const Metrics start = c.Start == SetupInputCase::Defaults      ? Letter300
                          : c.Start == SetupInputCase::DialogBlock ? dialogPage
                                                                   : fallbackPage;
    ASSERT_EQ(block.size(), 64u);
    const Metrics written = MetricsOf(block);
    // Turning swaps width with height and the two offsets. From the dialog block the new width is
    // 3300 and the new horizontal offset 30, from the fallback 50 and from the defaults 75.
    EXPECT_EQ(written[0], start[1]);
    EXPECT_EQ(written[2], start[3]);
    // The new measurement comes from the block just written.
    EXPECT_EQ(ThePrinterState().PhysicalWidth, start[1]);
    EXPECT_EQ(ThePrinterState().PrintingOffsetX, start[3]);
    // The context made for measuring is closed again, so a later print job opens its own.
    EXPECT_EQ(ThePrinterState().PrinterDC, nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The cases cover the order of choice: the dialog's block if it names the current printer, then
// the fallback if that does, then no block at all. A foreign block is skipped, never handed to the
// driver.
INSTANTIATE_TEST_SUITE_P(
    Blocks, SetupInput,
    ::testing::Values(
        SetupInputCase{"DialogBlockFirst", "Test Printer", "Test Printer", "Test Printer", SetupInputCase::DialogBlock},
        SetupInputCase{"FallbackWhenTheDialogBlockIsForeign", "Other Printer", "Test Printer", "Test Printer",
                       SetupInputCase::Fallback},
        SetupInputCase{"FallbackWhenNoDialogBlock", nullptr, "Test Printer", "Test Printer", SetupInputCase::Fallback},
        SetupInputCase{"NoneWhenTheFallbackIsForeign", nullptr, "Other Printer", "none", SetupInputCase::Defaults},
        SetupInputCase{"NoneWhenBothAreForeign", "Other Printer", "Other Printer", "none", SetupInputCase::Defaults},
        SetupInputCase{"NoneWithoutBlocks", nullptr, nullptr, "none", SetupInputCase::Defaults}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PrinterAccess, DialogBlockOfAnotherSizeIsMadeAnew)
{
    ASSERT_TRUE(ReadDefaultPrinter());
    // Neither the size nor the contents fit this driver. The vector must come back with the 64
    // bytes the driver asks for, not keep its old 200, and start with the name the driver wrote.
    std::vector<std::uint8_t> block(200, 0xAB);
    EXPECT_TRUE(RunDriverSetup(nullptr, Settings, block, {}));
    ASSERT_EQ(block.size(), 64u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.data())), "Test Printer");
}

} // namespace
