/*
 * Checks the helpers that read and replace one word in an options string, then the setup dialog
 * built on a DriverSetupBlock. The dialog tests never run it modally: they construct it from
 * Letter(), a paper list and the driver options, work its widgets by object name and compare what
 * EditedBlock() gives back. An untouched dialog must return an equal block, so opening it can't
 * change settings by itself.
 */
#include "platform/printing/drivers/driversetupdialog.h"

#include <QComboBox>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <ostream>

namespace {

struct OptionCase {
    const char* Options;
    const char* Key;
    const char* Value;
    const char* Updated;
};

// GoogleTest calls this to describe a case in its messages; without it the struct would be printed
// as raw bytes.
void PrintTo(const OptionCase& c, std::ostream* out)
{
    *out << '"' << c.Options << "\" " << c.Key;
}

class OptionWords : public ::testing::TestWithParam<OptionCase> {};

TEST_P(OptionWords, ReadAndReplaceOneOption)
{
    const OptionCase& c = GetParam();
    EXPECT_EQ(OptionValue(c.Options, c.Key), c.Value);
    EXPECT_EQ(WithOption(c.Options, c.Key, "new"), c.Updated);
}

// The last two cases fix the handling of odd input. With "a=1  sides=x a=2" the first value, 1, is
// read, and replacing it drops the later duplicate and the double space. Words lacking a key or an
// equals sign, "broken" and "=x", vanish when the string is written anew.
INSTANTIATE_TEST_SUITE_P(
    Options, OptionWords,
    ::testing::Values(OptionCase{"", "sides", "", "sides=new"},
                      OptionCase{"sides=one-sided", "sides", "one-sided", "sides=new"},
                      OptionCase{"sides=one-sided print-color-mode=color", "print-color-mode", "color",
                                 "sides=one-sided print-color-mode=new"},
                      OptionCase{"a=1  sides=x a=2", "a", "1", "a=new sides=x"},
                      OptionCase{"broken =x sides=y", "sides", "y", "sides=new"}));

// Takes the first standard paper, which is why the dialog test expects index 0 in its list.
DriverSetupBlock Letter()
{
    DriverSetupBlock block;
    block.DeviceName = "Office";
    UsePaper(block, StandardPapers().front());
    block.Options = "sides=one-sided";
    return block;
}

const std::vector<DriverOption> Sides = {
    {"sides", "&Two-sided:", {{"one-sided", "Off"}, {"two-sided-long-edge", "Long edge"}}}};

TEST(DriverSetupDialog, ShowsTheBlockAndGivesItBackUnchanged)
{
    DriverSetupDialog dialog(nullptr, "Setup", Letter(), StandardPapers(), Sides);
    EXPECT_EQ(dialog.findChild<QComboBox*>("Paper")->currentIndex(), 0);
    EXPECT_TRUE(dialog.findChild<QRadioButton*>("Portrait")->isChecked());
    EXPECT_EQ(dialog.findChild<QComboBox*>("Resolution")->currentData().toInt(), 300);
    EXPECT_EQ(dialog.findChild<QComboBox*>("sides")->currentText().toStdString(), "Off");
    EXPECT_EQ(dialog.EditedBlock(), Letter());
}

TEST(DriverSetupDialog, GivesEveryChoiceMade)
{
    DriverSetupDialog dialog(nullptr, "Setup", Letter(), StandardPapers(), Sides);
    auto* paper = dialog.findChild<QComboBox*>("Paper");
    // The label must match exactly, since findText gives -1 for a text that is not there and the
    // choice would be emptied.
    paper->setCurrentIndex(paper->findText("A5 (148 × 210 mm)"));
    dialog.findChild<QRadioButton*>("Landscape")->click();
    auto* resolution = dialog.findChild<QComboBox*>("Resolution");
    resolution->setCurrentIndex(resolution->findData(600));
    dialog.findChild<QComboBox*>("sides")->setCurrentIndex(1);

    const DriverSetupBlock block = dialog.EditedBlock();
    // One choice in the list changes name and size together: 148 mm becomes 14800, in hundredths
    // of a millimetre.
    EXPECT_EQ(block.Media, "iso_a5_148x210mm");
    EXPECT_EQ(block.PaperWidth, 14800);
    EXPECT_EQ(block.PaperHeight, 21000);
    EXPECT_EQ(block.Orientation, LandscapeOrientation);
    EXPECT_EQ(block.Resolution, 600);
    EXPECT_EQ(block.Options, "sides=two-sided-long-edge");
    EXPECT_EQ(block.DeviceName, "Office");
}

// A paper the list does not hold (the queue no longer offers it) stays chosen.
TEST(DriverSetupDialog, KeepsAPaperTheListLacks)
{
    DriverSetupBlock block = Letter();
    block.Media = "custom_card_100x150mm";
    block.PaperWidth = 10000;
    block.PaperHeight = 15000;
    block.Borders = {300, 300, 300, 300};
    DriverSetupDialog dialog(nullptr, "Setup", block, StandardPapers(), {});
    EXPECT_EQ(dialog.findChild<QComboBox*>("Paper")->currentText().toStdString(), "custom_card_100x150mm");
    EXPECT_EQ(dialog.EditedBlock(), block);
}

} // namespace
