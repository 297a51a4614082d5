// The Print dialog driven through its controls on the test printer driver (US
// letter at 300 pixels per inch, 75 pixels unprintable on every side unless a
// setup block says otherwise): the title, the margins and their unit, the
// default-margins box, the groups each Print saves, the chart format, stored
// choices out of range, the colour resets, Setup printer and Cancel.

#include "printing/printdialog.h"

#include "app/chartsettings.h"
#include "app/settingsfile.h"
#include "dialogs/colourschemes.h"
#include "platform/dialog/choosecolor.h"
#include "platform/messagebox.h"
#include "printing/printerstate.h"
#include "tests/support/seamguard.h"
#include "tests/support/tempfolder.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <ostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Metrics = std::array<std::int32_t, 8>; // paper w, h, offset x, y, printable w, h, resolution x, y

// A setup block of the test driver for the test printer with other metrics.
std::vector<std::uint8_t> TestBlock(const Metrics& metrics)
{
    // The name goes at byte 0 and stays zero-terminated by the fill; the eight 32-bit metrics
    // start at byte 32 and take exactly the other half of the 64 bytes.
    std::vector<std::uint8_t> block(64, 0);
    const std::string device = "Test Printer";
    std::memcpy(block.data(), device.data(), device.size());
    std::memcpy(block.data() + 32, metrics.data(), sizeof metrics);
    return block;
}

// Print colours unlike any built-in scheme.
PrintColourScheme RedShades()
{
    // Entry 0 stays zero because print colours are counted from 1. With a step of 20 the red value
    // fits its byte up to colour 12.
    PrintColourScheme colours{};
    for (int k = 1; k <= PrintColourCount; ++k)
        colours[k] = RGB(static_cast<std::uint8_t>(k * 20), 0, 0);
    return colours;
}

// The four boxes have consecutive ids in the order left, right, top, bottom, the same as in
// Settings.Margins. MarginTexts follows that order, and NoRoomOnThePaper reaches the boxes as Left
// + i.
constexpr int Left = PrintDialog::LeftMarginBox;
constexpr int Right = PrintDialog::LeftMarginBox + 1;
constexpr int Top = PrintDialog::LeftMarginBox + 2;
constexpr int Bottom = PrintDialog::LeftMarginBox + 3;

// Opens the dialog on private settings and a temporary Windows directory, with message boxes,
// beeps and colour choices answered by the test. The printer state is global, so it is reset both
// before and after a test. Tests change Settings before Open and read the outcome from Settings,
// ThePrinterState() and Ondulor.ini.
class PrintDialogTest : public testing::Test {
protected:
    PrintDialogTest()
    {
        ThePrinterState() = PrinterState();
        // The reset questions are answered by switching their warning off.
        Settings.PrintResetWarning = false;
        UseDevice("Test Printer,TESTDRV,LPT1:");
        AddPerson("Ada", 654000);
        // Message boxes are answered at once and kept; a real one would wait for a user and stop
        // the run.
        BoxAnswerer.Set([this](const MessageBoxCall& call) {
            Boxes.push_back(call);
            return IDOK;
        });
        BeepListener.Set([this](unsigned sound) { Beeps.push_back(sound); });
    }
    ~PrintDialogTest() override
    {
        // The dialog goes first, since it works on Settings and the temporary directory. Events
        // still posted are then delivered while the members are alive, and only after that is the
        // global state reset, so that nothing of this test leaks into the next.
        Dialog.reset();
        QCoreApplication::processEvents();
        ThePrinterState() = PrinterState();
    }

    // Replaces the whole win.ini: the device entry is name, driver and port, and SystemDirectory
    // points to the folder with the test drivers. It can be called again while a dialog is open,
    // and Setup printer then meets the new entry.
    void UseDevice(const std::string& entry)
    {
        Windows.WriteFile("win.ini", "[windows]\nSystemDirectory=" + std::string(ONDULOR_TEST_DRIVER_FOLDER) +
                                         "\ndevice=" + entry + "\n");
    }

    // The person goes in at index PersonCount. Ada, added by the constructor, is therefore person
    // 0 and the first one a test adds is person 1.
    void AddPerson(const std::string& name, DayNumber birth, const std::string& title = "")
    {
        ChartSettings& settings = Settings;
        settings.Persons[static_cast<std::size_t>(settings.PersonCount)] = PersonRecord{name, birth, title};
        ++settings.PersonCount;
        settings.StoredPersonCount = settings.PersonCount;
    }

    // A margin is a count of 1/25400 of the chosen unit, not a fixed length: 25400 is one inch or
    // one centimetre depending on the flag. Only the settings in memory change, so margin keys
    // found in Ondulor.ini later were written by Print.
    void StoreMargins(std::int32_t margin, bool inches)
    {
        Settings.Margins = {margin, margin, margin, margin};
        Settings.MarginsSet = true;
        Settings.MarginUnits = inches ? MarginUnits::Inches : MarginUnits::Centimetres;
    }

    // Create instead of Execute, so that no modal loop runs and the test can go on to drive the
    // controls itself. The dialog is shown because the simulated mouse and keys need visible
    // controls.
    PrintDialog& Open()
    {
        Dialog = std::make_unique<PrintDialog>(nullptr, Settings);
        EXPECT_TRUE(Dialog->Create());
        Dialog->show();
        return *Dialog;
    }

    void Click(int id) { QTest::mouseClick(Dialog->GetDlgItem(id), Qt::LeftButton); }
    // Selecting and deleting first makes the text replace what was there. Real key events are sent
    // instead of setting the text, so the dialog sees an edit by the user, which is what unticks
    // the default-margins box. A failed assertion here leaves only this helper; the calling test
    // goes on.
    void Type(int id, const QString& text)
    {
        auto* field = dynamic_cast<QLineEdit*>(Dialog->GetDlgItem(id));
        ASSERT_NE(field, nullptr);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }
    std::string Text(int id) const { return Dialog->GetDlgItemText(id, 256); }
    bool Checked(int id) const { return Dialog->IsDlgButtonChecked(id) == BST_CHECKED; }
    bool Enabled(int id) const { return Dialog->GetDlgItem(id)->isEnabled(); }
    std::array<std::string, 4> MarginTexts() const { return {Text(Left), Text(Right), Text(Top), Text(Bottom)}; }

    // The keys Print wrote into Ondulor.ini.
    std::string Ini() const { return Windows.ReadFile("Ondulor.ini").value_or(""); }
    // The newline in front and the equals sign behind make it match whole keys only: Colour1P is
    // not found in Colour11P, and a key on the very first line still counts. A file that does not
    // exist has no keys.
    bool IniHas(const std::string& key) const { return ("\n" + Ini()).find("\n" + key + "=") != std::string::npos; }

    ChartSettings Settings;
    TempWindowsDirectory Windows;
    std::unique_ptr<PrintDialog> Dialog;
    std::vector<MessageBoxCall> Boxes;
    std::vector<unsigned> Beeps;
    MessageBoxAnswerer BoxAnswerer;
    MessageBeepListener BeepListener;
    ChooseColorAnswerer ColourChooser;
};

TEST_F(PrintDialogTest, OpensOnTheStoredChoicesAndThePrintersDefaults)
{
    Settings.PrintOption = PrintChartOnly;
    Settings.PrintSize = PrintHalfPage;
    Settings.PrintLineType = PrintThickSolid;
    // Opening selects the first colour of the list; counting the calls makes sure that this does
    // not bring up the colour chooser as a user's selection would.
    int chooserCalls = 0;
    ColourChooser.Set([&](const ChooseColorCall&) {
        ++chooserCalls;
        return std::nullopt;
    });
    Open();
    EXPECT_EQ(Text(PrintDialog::PrinterText), "Test Printer printer on LPT1:");
    EXPECT_EQ(Text(PrintDialog::TitleBox), "Ondulor biorhythms for Ada");
    EXPECT_EQ(ThePrinterState().PrintTitle, "Ondulor biorhythms for Ada");
    EXPECT_TRUE(Checked(PrintChartOnly));
    EXPECT_TRUE(Checked(PrintHalfPage));
    EXPECT_TRUE(Checked(PrintThickSolid));
    EXPECT_TRUE(Checked(PrintDialog::DefaultMarginsBox));
    EXPECT_TRUE(Checked(PrintDialog::InchesButton));
    EXPECT_FALSE(Checked(PrintDialog::CentimetresButton));
    // The unprintable 75 pixels are 0.25 inch at 300 per inch, and the default adds a hundredth:
    // 0.26, or 0.26 × 25400 = 6604 as a stored count.
    EXPECT_EQ(MarginTexts(), (std::array<std::string, 4>{"0.26", "0.26", "0.26", "0.26"}));
    EXPECT_EQ(Text(PrintDialog::PaperSizeField), "8.50 × 11.00 inches (portrait).");
    ASSERT_EQ(Dialog->GetCount(PrintDialog::ColourList), PrintColourCount);
    // The list counts from 0 and the colours from 1, hence k - 1.
    for (int k = 1; k <= PrintColourCount; ++k)
        EXPECT_EQ(Dialog->GetLBText(PrintDialog::ColourList, k - 1), PrintColourNames[static_cast<std::size_t>(k)]);
    EXPECT_EQ(Dialog->GetCurSel(PrintDialog::ColourList), 0);
    EXPECT_EQ(chooserCalls, 0);
    // The measurement is kept, the context is not.
    EXPECT_EQ(ThePrinterState().PrinterDC, nullptr);
    EXPECT_EQ(ThePrinterState().PixelsPerInchX, 300);
}

struct TitleCase {
    const char* Name;
    const char* ChartTitle;
    const char* Expected;
};

class InitialTitles : public testing::TestWithParam<TitleCase> {};

// The standard title has 23 characters before the name, so a name of 17 just fits in 40. With 18
// it would make 41, and the name stands alone. A chart title of the person's own comes first and
// is cut at 40 characters.
TEST_P(InitialTitles, FitFortyCharacters)
{
    const TitleCase& c = GetParam();
    EXPECT_EQ(InitialPrintTitle(PersonRecord{c.Name, 700000, c.ChartTitle}), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    People, InitialTitles,
    testing::Values(TitleCase{"Seventeen Letters", "", "Ondulor biorhythms for Seventeen Letters"},
                    TitleCase{"Eighteen Letters A", "", "Eighteen Letters A"},
                    TitleCase{"Ada", "Ada's year", "Ada's year"},
                    TitleCase{"Ada", "A title of exactly forty-one characters..", "A title of exactly forty-one characters."},
                    // Characters, not bytes, are counted: 17 of them here.
                    TitleCase{"Zoë Ångström-Ørn", "", "Ondulor biorhythms for Zoë Ångström-Ørn"}));

TEST_F(PrintDialogTest, ShowsTheTitleOfTheSelectedPerson)
{
    AddPerson("Eighteen Letters A", 700000);
    Settings.SelectedPerson = 1;
    Open();
    EXPECT_EQ(Text(PrintDialog::TitleBox), "Eighteen Letters A");
}

// Print hands the title to two places: the printer state, for the job at hand, and the person's
// record, which is saved to the file.
TEST_F(PrintDialogTest, AnEditedTitleIsSavedWithThePersonOnPrint)
{
    Open();
    Type(PrintDialog::TitleBox, "Ada in spring");
    Click(IDOK);
    ASSERT_TRUE(Dialog->IsEnded());
    EXPECT_EQ(Dialog->result(), IDOK);
    EXPECT_EQ(ThePrinterState().PrintTitle, "Ada in spring");
    EXPECT_EQ(Settings.Persons[0].ChartTitle, "Ada in spring");
    // The fields of a person are joined by the character 0x1F. The literal is split after each one
    // because a hex escape takes in every hex digit that follows, and both the 6 and the A would
    // be read as part of it.
    EXPECT_NE(Ini().find("Person0=Ada\x1f" "654000\x1f" "Ada in spring"), std::string::npos) << Ini();
}

TEST_F(PrintDialogTest, CancelDropsATypedTitleAndSavesNothing)
{
    Open();
    Type(PrintDialog::TitleBox, "Ada in spring");
    Type(Left, "1");
    Click(IDCANCEL);
    ASSERT_TRUE(Dialog->IsEnded());
    EXPECT_EQ(Dialog->result(), IDCANCEL);
    EXPECT_EQ(Settings.Persons[0].ChartTitle, "");
    EXPECT_FALSE(Settings.MarginsSet);
    // The file was not even created, which is stricter than finding no keys in it.
    EXPECT_EQ(Windows.ReadFile("Ondulor.ini"), std::nullopt);
}

// One edit makes all four margins the user's: 0.5 × 25400 = 12700 for the left, while the other
// three are stored as the 6604 they showed as defaults.
TEST_F(PrintDialogTest, HalfAnInchTypedIntoTheLeftBoxIsStored)
{
    Open();
    Type(Left, "0.5");
    EXPECT_FALSE(Checked(PrintDialog::DefaultMarginsBox));
    Click(IDOK);
    ASSERT_TRUE(Dialog->IsEnded());
    EXPECT_TRUE(Boxes.empty());
    EXPECT_EQ(Settings.Margins, (std::array<std::int32_t, 4>{12700, 6604, 6604, 6604}));
    EXPECT_TRUE(Settings.MarginsSet);
    EXPECT_TRUE(IniHas("LMargin")) << Ini();
    EXPECT_NE(Ini().find("LMargin=12700"), std::string::npos) << Ini();
    EXPECT_NE(Ini().find("BMargin=6604"), std::string::npos) << Ini();
    EXPECT_TRUE(IniHas("MarginUnits")) << Ini();
}

struct WrongMarginCase {
    int Box;
    const char* Text;
    const char* Name;
};

class WrongMargins : public PrintDialogTest, public testing::WithParamInterface<WrongMarginCase> {};

// A refused Print must leave everything as it was: the dialog open with the wrong text still in
// its box, the settings untouched and no file written. There is one beep and one message, naming
// the box.
TEST_P(WrongMargins, AreRefusedAndKeepTheDialogOpen)
{
    const WrongMarginCase& c = GetParam();
    Open();
    Type(c.Box, c.Text);
    Click(IDOK);
    EXPECT_FALSE(Dialog->IsEnded());
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text,
              std::string("The ") + c.Name + " margin setting is incorrect. It should be in the range 0 to 100.");
    EXPECT_EQ(Boxes[0].Caption, "Ondulor: Print Error");
    EXPECT_EQ(Boxes[0].Flags, static_cast<unsigned>(MB_OK | MB_ICONSTOP));
    EXPECT_EQ(Beeps, std::vector<unsigned>{MB_ICONSTOP});
    EXPECT_EQ(Text(c.Box), c.Text);
    EXPECT_FALSE(Settings.MarginsSet);
    EXPECT_EQ(Windows.ReadFile("Ondulor.ini"), std::nullopt);
}

// The texts are a trailing blank, a sign, a value just over the limit, and 2^32 + 0.5. A count
// wrapped to 32 bits would turn the last into 12700, a believable half inch, so it shows that
// overflow is refused.
INSTANTIATE_TEST_SUITE_P(Texts, WrongMargins,
                         testing::Values(WrongMarginCase{Left, "0.5 ", "Left"}, WrongMarginCase{Right, "-1", "Right"},
                                         WrongMarginCase{Top, "100.01", "Top"},
                                         WrongMarginCase{Bottom, "4294967296.5", "Bottom"}));

// The bottom box is spoilt first, yet the right one is reported: the check goes in the order of
// the boxes, not of the typing, and stops at the first fault.
TEST_F(PrintDialogTest, OnlyTheFirstWrongMarginIsTold)
{
    Open();
    Type(Bottom, "x");
    Type(Right, "y");
    Click(IDOK);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, "The Right margin setting is incorrect. It should be in the range 0 to 100.");
}

// One inch is 25400 counts and 2.54 cm is 2.54 × 25400 = 64516; switching back must give 25400
// again without a rounding loss. The paper size follows the unit, 8.5 × 2.54 = 21.59.
TEST_F(PrintDialogTest, InchesToCentimetresAndBackGiveTheSameMargins)
{
    StoreMargins(25400, true);
    Open();
    EXPECT_FALSE(Checked(PrintDialog::DefaultMarginsBox));
    EXPECT_EQ(Text(Left), "1.00");
    Click(PrintDialog::CentimetresButton);
    EXPECT_EQ(MarginTexts(), (std::array<std::string, 4>{"2.54", "2.54", "2.54", "2.54"}));
    EXPECT_TRUE(Checked(PrintDialog::CentimetresButton));
    EXPECT_FALSE(Checked(PrintDialog::InchesButton));
    EXPECT_EQ(Text(PrintDialog::PaperSizeField), "21.59 × 27.94 cm (portrait).");
    // The switch is no edit of the margins: the box stays as it was.
    EXPECT_FALSE(Checked(PrintDialog::DefaultMarginsBox));
    Click(PrintDialog::InchesButton);
    EXPECT_EQ(MarginTexts(), (std::array<std::string, 4>{"1.00", "1.00", "1.00", "1.00"}));
    EXPECT_EQ(Text(PrintDialog::PaperSizeField), "8.50 × 11.00 inches (portrait).");
    Click(IDOK);
    ASSERT_TRUE(Dialog->IsEnded());
    EXPECT_EQ(Settings.Margins, (std::array<std::int32_t, 4>{25400, 25400, 25400, 25400}));
    EXPECT_EQ(Settings.MarginUnits, MarginUnits::Inches);
}

// With stored margins a change of unit changes the counts as well, 25400 to 64516 for the same
// length, so both are written. With the defaults in force the unit is saved alone, as the Unit
// case of PrintGroups shows.
TEST_F(PrintDialogTest, StoredMarginsAreSavedInTheNewUnitWhenOnlyTheUnitChanged)
{
    StoreMargins(25400, true);
    Open();
    Click(PrintDialog::CentimetresButton);
    Click(IDOK);
    ASSERT_TRUE(Dialog->IsEnded());
    EXPECT_EQ(Settings.Margins[0], 64516);
    EXPECT_EQ(Settings.MarginUnits, MarginUnits::Centimetres);
    // The file must not pair the old counts with the new unit.
    EXPECT_NE(Ini().find("LMargin=64516"), std::string::npos) << Ini();
    EXPECT_NE(Ini().find("MarginUnits=0"), std::string::npos) << Ini();
}

// Nothing is converted when one box cannot be read. The right margin still shows its inches, and
// the unit buttons go back to match, so that texts and unit never disagree.
TEST_F(PrintDialogTest, AWrongMarginStopsTheUnitSwitch)
{
    Open();
    Type(Left, "1x");
    Click(PrintDialog::CentimetresButton);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_TRUE(Checked(PrintDialog::InchesButton));
    EXPECT_FALSE(Checked(PrintDialog::CentimetresButton));
    EXPECT_EQ(Text(Left), "1x");
    EXPECT_EQ(Text(Right), "0.26");
}

struct DefaultBoxCase {
    bool Inches;
    const char* Shown;
};

class DefaultMarginsBox : public PrintDialogTest, public testing::WithParamInterface<DefaultBoxCase> {};

// The hundredth is added in the unit shown. A quarter inch is 0.635 cm, which with the hundredth
// is 0.645 and is cut to 0.64; converting the 0.26 inch would have shown 0.66.
TEST_P(DefaultMarginsBox, TickedShowsThePrinterMinimumPlusOneHundredth)
{
    StoreMargins(2 * 25400, GetParam().Inches);
    Open();
    ASSERT_FALSE(Checked(PrintDialog::DefaultMarginsBox));
    EXPECT_EQ(Text(Left), "2.00");
    Click(PrintDialog::DefaultMarginsBox);
    const std::string shown = GetParam().Shown;
    EXPECT_EQ(MarginTexts(), (std::array<std::string, 4>{shown, shown, shown, shown}));
    EXPECT_TRUE(Checked(PrintDialog::DefaultMarginsBox));
    // Back to the printer's defaults: Print deletes the stored margins.
    Click(IDOK);
    ASSERT_TRUE(Dialog->IsEnded());
    EXPECT_FALSE(Settings.MarginsSet);
    EXPECT_FALSE(IniHas("LMargin")) << Ini();
}

INSTANTIATE_TEST_SUITE_P(Units, DefaultMarginsBox,
                         testing::Values(DefaultBoxCase{true, "0.26"}, DefaultBoxCase{false, "0.64"}));

// Unticking changes no number, only whose margins they are: the defaults on show are stored as the
// user's own and no longer follow the printer.
TEST_F(PrintDialogTest, UntickingTheDefaultsMakesThemUserMargins)
{
    Open();
    ASSERT_TRUE(Checked(PrintDialog::DefaultMarginsBox));
    Click(PrintDialog::DefaultMarginsBox);
    Click(IDOK);
    ASSERT_TRUE(Dialog->IsEnded());
    EXPECT_TRUE(Settings.MarginsSet);
    EXPECT_EQ(Settings.Margins, (std::array<std::int32_t, 4>{6604, 6604, 6604, 6604}));
    EXPECT_NE(Ini().find("LMargin=6604"), std::string::npos) << Ini();
}

// What counts is the result and not the clicks. The margins end as they were stored, so they are
// no change and their keys are left out, while the print settings are written as usual.
TEST_F(PrintDialogTest, TickingAndUntickingStoredMarginsEqualToTheDefaultsSavesNoMarginKeys)
{
    StoreMargins(6604, true);
    Open();
    Click(PrintDialog::DefaultMarginsBox);
    Click(PrintDialog::DefaultMarginsBox);
    Click(IDOK);
    ASSERT_TRUE(Dialog->IsEnded());
    EXPECT_TRUE(Settings.MarginsSet);
    EXPECT_TRUE(IniHas("PrintSize")) << Ini();
    EXPECT_FALSE(IniHas("LMargin")) << Ini();
    EXPECT_FALSE(IniHas("MarginUnits")) << Ini();
}

// Ticking overwrites the boxes with the defaults, and unticking does not bring the stored inch
// back; the 6604 on show is what Print saves.
TEST_F(PrintDialogTest, TickingAndUntickingOtherStoredMarginsSavesTheDefaultsNowShown)
{
    StoreMargins(25400, true);
    Open();
    Click(PrintDialog::DefaultMarginsBox);
    Click(PrintDialog::DefaultMarginsBox);
    Click(IDOK);
    ASSERT_TRUE(Dialog->IsEnded());
    EXPECT_TRUE(Settings.MarginsSet);
    EXPECT_EQ(Settings.Margins[0], 6604);
    EXPECT_NE(Ini().find("LMargin=6604"), std::string::npos) << Ini();
}

struct GroupsCase {
    const char* Name;
    // Takes the base fixture because PrintGroups, which is built on this struct, is declared after
    // it. The cases cast the argument back, which holds because the test passes itself.
    std::function<void(PrintDialogTest&)> Change;
    std::vector<const char*> Written;
    std::vector<const char*> NotWritten;
};

void PrintTo(const GroupsCase& c, std::ostream* out)
{
    *out << c.Name;
}

// Click and Type are protected in the fixture, so the lambdas of the cases could not call them;
// these public names pass the calls on.
class PrintGroups : public PrintDialogTest, public testing::WithParamInterface<GroupsCase> {
public:
    void Clicks(int id) { Click(id); }
    void Types(int id, const QString& text) { Type(id, text); }
};

// Print writes the file in groups. The print settings always go out, even when nothing was
// touched, but margins, unit, colours and person only when changed. NotWritten guards the second
// half: a key that turns up there means an unchanged group was saved.
TEST_P(PrintGroups, WriteThePrintSettingsAndWhatChanged)
{
    ColourChooser.Set([](const ChooseColorCall&) -> std::optional<COLORREF> { return RGB(1, 2, 3); });
    Open();
    GetParam().Change(*this);
    Click(IDOK);
    ASSERT_TRUE(Dialog->IsEnded());
    for (const char* key : GetParam().Written)
        EXPECT_TRUE(IniHas(key)) << key << " in\n" << Ini();
    for (const char* key : GetParam().NotWritten)
        EXPECT_FALSE(IniHas(key)) << key << " in\n" << Ini();
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PrintGroups,
    testing::Values(
        GroupsCase{"Nothing",
                   [](PrintDialogTest&) {},
                   {"PrintSize", "PrintOption", "PrintLineType", "ThickP"},
                   {"LMargin", "MarginUnits", "Colour1P", "Person0"}},
        GroupsCase{"Margins",
                   [](PrintDialogTest& t) { static_cast<PrintGroups&>(t).Types(Top, "1.5"); },
                   {"PrintSize", "LMargin", "RMargin", "TMargin", "BMargin", "MarginUnits"},
                   {"Colour1P", "Person0"}},
        GroupsCase{"Unit",
                   [](PrintDialogTest& t) { static_cast<PrintGroups&>(t).Clicks(PrintDialog::CentimetresButton); },
                   {"PrintSize", "MarginUnits"},
                   {"LMargin", "Colour1P"}},
        GroupsCase{"Colours",
                   [](PrintDialogTest& t) { static_cast<PrintGroups&>(t).Clicks(PrintDialog::MonoResetButton); },
                   {"PrintSize", "Colour1P", "Colour11P"},
                   {"LMargin", "MarginUnits"}},
        GroupsCase{"Title",
                   [](PrintDialogTest& t) { static_cast<PrintGroups&>(t).Types(PrintDialog::TitleBox, "T"); },
                   {"PrintSize", "Person0"},
                   {"LMargin", "Colour1P"}}),
    [](const testing::TestParamInfo<GroupsCase>& info) { return std::string(info.param.Name); });

// The thick line is recorded twice over: as the line type and as a pen 2 wide, which the file
// keeps as ThickP=1.
TEST_F(PrintDialogTest, PrintRecordsTheChosenButtons)
{
    Open();
    Click(PrintChartOnly);
    Click(PrintQuarterPage);
    Click(PrintThickSolid);
    Click(IDOK);
    ASSERT_TRUE(Dialog->IsEnded());
    EXPECT_EQ(Settings.PrintOption, PrintChartOnly);
    EXPECT_EQ(Settings.PrintSize, PrintQuarterPage);
    EXPECT_EQ(Settings.PrintLineType, PrintThickSolid);
    EXPECT_EQ(Settings.PrintPenWidth, 2);
    EXPECT_NE(Ini().find("ThickP=1"), std::string::npos) << Ini();
}

// Without a chart its format has no effect, so the buttons are greyed, but the choice among them
// is kept and counts again as soon as a chart is printed.
TEST_F(PrintDialogTest, InterpretationOnlyGreysTheChartFormatAndKeepsIt)
{
    Settings.PrintSize = PrintHalfPage;
    Open();
    const std::array<int, 4> format = {PrintFullPage, PrintHalfPage,
                                       PrintQuarterPage, PrintDialog::ChartFormatFrame};
    for (const int id : format)
        EXPECT_TRUE(Enabled(id)) << id;
    Click(PrintInterpretationOnly);
    for (const int id : format)
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Checked(PrintHalfPage));
    Click(PrintChartOnly);
    for (const int id : format)
        EXPECT_TRUE(Enabled(id)) << id;
    EXPECT_TRUE(Checked(PrintHalfPage));
}

// The greying must also be done on opening, from the stored option, and not just when a button is
// clicked.
TEST_F(PrintDialogTest, OpensGreyedWhenOnlyTheInterpretationIsPrinted)
{
    Settings.PrintOption = PrintInterpretationOnly;
    Open();
    EXPECT_FALSE(Enabled(PrintFullPage));
    EXPECT_FALSE(Enabled(PrintDialog::ChartFormatFrame));
}

struct OutOfRangeCase {
    const char* Name;
    std::uint16_t Option;
    std::uint16_t Size;
    std::uint16_t LineType;
};

class StoredIdsOutOfRange : public PrintDialogTest, public testing::WithParamInterface<OutOfRangeCase> {};

// The settings hold the buttons' own control numbers. A stored number that is not in its group
// switches on no button, and a group without a choice is recorded by Print as its last button:
// both parts, quarter page, broken curves.
TEST_P(StoredIdsOutOfRange, LeaveTheirButtonsOffAndPrintRecordsTheLast)
{
    ChartSettings& settings = Settings;
    settings.PrintOption = GetParam().Option;
    settings.PrintSize = GetParam().Size;
    settings.PrintLineType = GetParam().LineType;
    // Starts at 2 so that the 1 found after Print shows the width was written again along with the
    // line type.
    settings.PrintPenWidth = 2;
    Open();
    for (const int id : {102, 103, 104, 106, 107, 108, 110, 131, 132})
        EXPECT_FALSE(Checked(id)) << id;
    Click(IDOK);
    ASSERT_TRUE(Dialog->IsEnded());
    EXPECT_EQ(settings.PrintOption, PrintChartAndInterpretation);
    EXPECT_EQ(settings.PrintSize, PrintQuarterPage);
    EXPECT_EQ(settings.PrintLineType, PrintBroken);
    EXPECT_EQ(settings.PrintPenWidth, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Stored, StoredIdsOutOfRange,
    testing::Values(OutOfRangeCase{"Nonsense", 999, 5, 0},
                    // Numbers of another group's buttons switch on none of them.
                    OutOfRangeCase{"OtherGroups", PrintFullPage, PrintThinSolid, PrintChartOnly}),
    [](const testing::TestParamInfo<OutOfRangeCase>& info) { return std::string(info.param.Name); });

// The reset works on the dialog's own copy: the broken-curve button changes at once, but settings
// and file stay as they were until Print. The red shades match no built-in scheme, so a reset that
// slipped through would be noticed.
TEST_F(PrintDialogTest, MonoThenCancelLeavesTheCurvesAndColours)
{
    ChartSettings& settings = Settings;
    settings.PrintLineType = PrintThinSolid;
    settings.PrintColours = RedShades();
    const auto colours = settings.PrintColours;
    Open();
    Click(PrintDialog::MonoResetButton);
    EXPECT_TRUE(Checked(PrintBroken));
    EXPECT_FALSE(Checked(PrintThinSolid));
    EXPECT_FALSE(Checked(PrintThickSolid));
    Click(IDCANCEL);
    ASSERT_TRUE(Dialog->IsEnded());
    EXPECT_EQ(settings.PrintLineType, PrintThinSolid);
    EXPECT_EQ(settings.PrintColours, colours);
    EXPECT_EQ(Windows.ReadFile("Ondulor.ini"), std::nullopt);
}

TEST_F(PrintDialogTest, MonoThenPrintStoresTheMonochromeSchemeAndBrokenCurves)
{
    ChartSettings& settings = Settings;
    settings.PrintLineType = PrintThinSolid;
    settings.PrintColours = RedShades();
    Open();
    Click(PrintDialog::MonoResetButton);
    Click(IDOK);
    ASSERT_TRUE(Dialog->IsEnded());
    // The monochrome reset changes the curves too, since without colours they can be told apart
    // only by their pattern.
    EXPECT_EQ(settings.PrintLineType, PrintBroken);
    for (int k = 1; k <= PrintColourCount; ++k)
        EXPECT_EQ(settings.PrintColours[static_cast<std::size_t>(k)], DefaultMonoScheme[static_cast<std::size_t>(k)]);
}

// The chosen colour waits in the dialog and reaches the settings with Print. The chooser starts
// from the colour being replaced, and the neighbouring entry must stay as it was.
TEST_F(PrintDialogTest, AChosenColourReachesThePrintColoursOnlyOnPrint)
{
    std::vector<ChooseColorCall> calls;
    ColourChooser.Set([&](const ChooseColorCall& call) -> std::optional<COLORREF> {
        calls.push_back(call);
        return RGB(9, 8, 7);
    });
    Open();
    const auto before = Settings.PrintColours;
    // The list opens on entry 0, so one step down selects entry 1, which is colour 2.
    QTest::keyClick(Dialog->GetDlgItem(PrintDialog::ColourList), Qt::Key_Down);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Owner, Dialog.get());
    EXPECT_EQ(calls[0].Initial, before[2]);
    EXPECT_EQ(Settings.PrintColours, before);
    Click(IDOK);
    ASSERT_TRUE(Dialog->IsEnded());
    EXPECT_EQ(Settings.PrintColours[2], RGB(9, 8, 7));
    EXPECT_EQ(Settings.PrintColours[1], before[1]);
    EXPECT_TRUE(IniHas("Colour2P")) << Ini();
}

// US letter at 300 pixels per inch, printable from 75 pixels left and 50 from the
// top, leaving 100 pixels at the bottom.
const Metrics Offsets75And50 = {2550, 3300, 75, 50, 2400, 3150, 300, 300};

// Both margins are valid numbers but lie below what the printer can reach: 0.1 inch is 30 pixels,
// against 75 at the left and 100 at the bottom. As with unreadable texts, only the first in box
// order is told.
TEST_F(PrintDialogTest, LeftAndBottomBelowTheMinimumTellOnlyTheLeft)
{
    Settings.PrinterSetupData = TestBlock(Offsets75And50);
    Open();
    Type(Left, "0.1");
    Type(Bottom, "0.1");
    Click(IDOK);
    EXPECT_FALSE(Dialog->IsEnded());
    ASSERT_EQ(Boxes.size(), 1u);
    // The minimums are the setup block's pixels over 300, rounded to hundredths: 50 / 300 becomes
    // 0.17 and 100 / 300 becomes 0.33. The right one is what the paper leaves, 2550 - 75 - 2400 =
    // 75.
    EXPECT_EQ(Boxes[0].Text,
              "The Left margin is smaller than the minimum printer margin set by the driver. You can correct this by "
              "choosing a larger margin. The printer margins are:\r\n\r\n\tLeft =\t0.25\"\tTop =\t0.17\"\t\r\n\t"
              "Right =\t0.25\"\tBottom =\t0.33\"\t");
    EXPECT_EQ(Boxes[0].Caption, "Ondulor: Print Error");
    EXPECT_EQ(Beeps, std::vector<unsigned>{MB_ICONSTOP});
    EXPECT_FALSE(Settings.MarginsSet);
}

struct RoomCase {
    const char* Name;
    std::array<const char*, 4> Margins;
    const char* Start; // of the message; empty when Print goes ahead
};

class NoRoomOnThePaper : public PrintDialogTest, public testing::WithParamInterface<RoomCase> {};

// Margins that meet on the paper leave nothing to print on and are refused. When width and height
// both fail, only the width is told. The last case stays just inside and must end the dialog
// without a message, hence the early return.
TEST_P(NoRoomOnThePaper, IsToldWidthFirst)
{
    Open();
    for (int i = 0; i < 4; ++i)
        Type(Left + i, GetParam().Margins[static_cast<std::size_t>(i)]);
    Click(IDOK);
    const std::string start = GetParam().Start;
    if (start.empty()) {
        EXPECT_TRUE(Dialog->IsEnded());
        EXPECT_TRUE(Boxes.empty());
        return;
    }
    EXPECT_FALSE(Dialog->IsEnded());
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, start + " margin has left no space for printing. \r\nCorrect this using 'Setup "
                                     "printer...' and/or margin adjustments.");
}

// 4.09 and 4.42 inches are 1225 and 1325 pixels, together the paper's 2550;
// 5.50 inches are 1650 pixels, half its height.
INSTANTIATE_TEST_SUITE_P(
    Paper, NoRoomOnThePaper,
    testing::Values(RoomCase{"WidthFilled", {"4.09", "4.42", "1", "1"},
                             "The combination of paper width, left margin and right"},
                    RoomCase{"WidthAndHeightFilled", {"4.09", "4.42", "5.5", "5.5"},
                             "The combination of paper width, left margin and right"},
                    RoomCase{"HeightFilled", {"1", "1", "5.5", "5.5"},
                             "The combination of paper height, top margin and bottom"},
                    RoomCase{"RoomLeft", {"4.09", "4.41", "5.5", "5.49"}, ""}),
    [](const testing::TestParamInfo<RoomCase>& info) { return std::string(info.param.Name); });

// The block from the driver's setup stays with the dialog until Print: the paper shown changes at
// once, while the settings remain empty. After Print it is stored, and a new dialog measures the
// printer with it.
TEST_F(PrintDialogTest, SetupPrinterShowsTheNewPaperAndHandsItsBlockToPrint)
{
    Open();
    Click(PrintDialog::SetupPrinterButton);
    // The test driver's setup turns the page a quarter.
    EXPECT_EQ(Text(PrintDialog::PaperSizeField), "11.00 × 8.50 inches (landscape).");
    EXPECT_EQ(MarginTexts(), (std::array<std::string, 4>{"0.26", "0.26", "0.26", "0.26"}));
    EXPECT_TRUE(Boxes.empty());
    EXPECT_TRUE(Settings.PrinterSetupData.empty());
    Click(IDOK);
    ASSERT_TRUE(Dialog->IsEnded());
    ASSERT_EQ(Settings.PrinterSetupData.size(), 64u);
    // Read as a C string, the block gives just the device name at its start, up to the first zero
    // byte.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(Settings.PrinterSetupData.data())), "Test Printer");
    // The next dialog starts from the block chosen.
    Dialog.reset();
    Open();
    EXPECT_EQ(Text(PrintDialog::PaperSizeField), "11.00 × 8.50 inches (landscape).");
}

// The new block was only the dialog's, so Cancel drops it with the rest.
TEST_F(PrintDialogTest, CancelAfterSetupPrinterKeepsTheOldBlock)
{
    Open();
    Click(PrintDialog::SetupPrinterButton);
    Click(IDCANCEL);
    ASSERT_TRUE(Dialog->IsEnded());
    EXPECT_TRUE(Settings.PrinterSetupData.empty());
}

// Unlike the unit switch, the setup is not stopped by a wrong margin. The message is shown, the
// paper still turns, and the unreadable text is lost because the boxes are filled again
// afterwards.
TEST_F(PrintDialogTest, SetupPrinterTellsAWrongMarginAndGoesOn)
{
    Open();
    Type(Left, "abc");
    Click(PrintDialog::SetupPrinterButton);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, "The Left margin setting is incorrect. It should be in the range 0 to 100.");
    EXPECT_EQ(Text(PrintDialog::PaperSizeField), "11.00 × 8.50 inches (landscape).");
    // The boxes are written again from the working margins, the last accepted.
    EXPECT_EQ(Text(Left), "0.26");
}

TEST_F(PrintDialogTest, SetupPrinterWithADriverThatCannotLoadChangesNothing)
{
    Open();
    // Changed only after opening, so the dialog has already measured a working printer and the
    // failure falls on the setup alone. The old paper size must stay, and the dialog with it.
    UseDevice("Test Printer,BROKEN,LPT1:");
    Click(PrintDialog::SetupPrinterButton);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text,
              "Unable to load printer driver. Please refer to the 'Troubleshooting' section in your User's Guide.");
    EXPECT_EQ(Text(PrintDialog::PaperSizeField), "8.50 × 11.00 inches (portrait).");
    EXPECT_FALSE(Dialog->IsEnded());
}

// An entry without commas has no driver or port to load. Open is not used, because it expects
// Create to succeed. Execute must come back by itself with IDCANCEL after the one message; if the
// dialog opened, its modal loop would wait for input that never comes.
TEST_F(PrintDialogTest, APrinterThatCannotBeFoundClosesTheDialogAtOnce)
{
    UseDevice("No commas here");
    Dialog = std::make_unique<PrintDialog>(nullptr, Settings);
    EXPECT_EQ(Dialog->Execute(), IDCANCEL);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, "Cannot identify default printer. Use Control Panel to set a default printer.");
}

} // namespace
