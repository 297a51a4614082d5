#include "platform/atomicfile.h"
#include "tests/app/settingsfixture.h"

#include "tests/support/readonlyfolder.h"

namespace {

constexpr char US = '\x1f';

std::string PersonLine(int n, const std::string& name, DayNumber birth, const std::string& title = "")
{
    return "Person" + std::to_string(n) + "=" + name + US + std::to_string(birth) + US + title + "\n";
}

TEST_F(SettingsTest, RemovingPeopleDeletesExactlyTheKeysBeyondTheNewEnd)
{
    std::string five;
    for (int n = 0; n < 5; ++n)
        five += PersonLine(n, "P" + std::to_string(n), 700000 + n);
    ChartSettings settings = Load(five + "DaysInView=40\n");
    ASSERT_EQ(settings.StoredPersonCount, 5);

    // Remove persons 1 and 3.
    settings.Persons[1] = settings.Persons[2];
    settings.Persons[2] = settings.Persons[4];
    settings.PersonCount = 3;
    ASSERT_TRUE(SaveSettings(GroupPeople, settings));
    EXPECT_EQ(settings.StoredPersonCount, 3);
    EXPECT_EQ(Ini(), "[Ondulor]\n" + PersonLine(0, "P0", 700000) + PersonLine(1, "P2", 700002)
                         + PersonLine(2, "P4", 700004) + "DaysInView=40\n");

    const std::string before = Ini();
    ASSERT_TRUE(SaveSettings(GroupPeople, settings));
    EXPECT_EQ(Ini(), before) << "a second save deletes nothing";
}

TEST_F(SettingsTest, AFailedSaveKeepsTheKeysToDeleteForTheNextSave)
{
    ChartSettings settings = Load(PersonLine(0, "A", 1) + PersonLine(1, "B", 2));
    settings.PersonCount = 1;
    SetAtomicWriteFaultForTesting(AtomicWriteStep::Rename);
    EXPECT_FALSE(SaveSettings(GroupPeople, settings));
    SetAtomicWriteFaultForTesting(std::nullopt);
    EXPECT_EQ(settings.StoredPersonCount, 2);

    ASSERT_TRUE(SaveSettings(GroupPeople, settings));
    EXPECT_EQ(Ini(), "[Ondulor]\n" + PersonLine(0, "A", 1));
}

TEST_F(SettingsTest, CharacterThirtyOneInANameBecomesABlankInFileAndMemory)
{
    ChartSettings settings;
    settings.PersonCount = 1;
    settings.Persons[0] = {std::string("Ann") + US + "Lee", 727564, std::string("T") + US};
    ASSERT_TRUE(SaveSettings(GroupPeople, settings));
    EXPECT_EQ(settings.Persons[0].Name, "Ann Lee");
    EXPECT_EQ(settings.Persons[0].ChartTitle, "T ");
    const ChartSettings again = LoadFile();
    EXPECT_EQ(again.Persons[0].Name, "Ann Lee");
    EXPECT_EQ(again.Persons[0].BirthDate, 727564);
}

TEST_F(SettingsTest, ASaveKeepsForeignKeysAndSections)
{
    Folder.WriteFile("Ondulor.ini", "; notes\n[Other]\nDaysInView=9\n\n[Ondulor]\nUnknown=keep\nPerson0=A:1\n"
                                    "Person2=after a gap\n");
    ChartSettings settings = LoadFile();
    settings.DaysInView = 60;
    ASSERT_TRUE(SaveSettings(GroupDaysInView | GroupPeople, settings));
    EXPECT_EQ(Ini(), "; notes\n[Other]\nDaysInView=9\n\n[Ondulor]\nUnknown=keep\n" + PersonLine(0, "A", 1)
                         + "Person2=after a gap\nDaysInView=60\n");
}

TEST_F(SettingsTest, EachGroupWritesItsOwnKeys)
{
    ChartSettings settings;
    settings.DaysInView = 45;
    settings.WindowState = 2;
    settings.DisplayLegend = false;
    settings.CycleCount = 3;
    settings.SelectedPerson = 0;
    settings.Margins = {25400, 1, 2, 3};
    settings.MarginUnits = false;
    settings.DisplayPenWidth = 2;
    settings.PrintPenWidth = 2;
    settings.DisplayResetWarning = false;
    struct Case {
        SettingsGroups Groups;
        std::string Keys;
    };
    const Case cases[] = {
        {GroupSelectedPerson, "SelectedPerson=0\n"},
        {GroupDaysInView, "DaysInView=45\n"},
        {GroupWindowState, "WindowState=2\n"},
        {GroupDisplayLegend, "DisplayLegend=0\n"},
        {GroupShowIntuitional, "ShowIntuitional=0\n"},
        {GroupMargins, "LMargin=25400\nRMargin=1\nTMargin=2\nBMargin=3\n"},
        {GroupMargins | GroupDeleteMargins, "LMargin=25400\nRMargin=1\nTMargin=2\nBMargin=3\n"},
        {GroupMarginUnits, "MarginUnits=0\n"},
        {GroupDisplayColours, "Colour1D=255\nColour2D=32768\nColour3D=65535\nColour4D=16711680\n"
                              "Colour5D=12632256\nColour6D=0\nColour7D=12632256\nColour8D=8553090\n"
                              "Colour9D=12632256\nDisplayLineType=113\nThickD=1\n"},
        {GroupPrintColours, "Colour1P=0\nColour2P=0\nColour3P=0\nColour4P=0\nColour5P=16777215\nColour6P=0\n"
                            "Colour7P=16777215\nColour8P=0\nColour9P=0\nColour10P=0\nColour11P=0\n"},
        {GroupResetWarnings, "DisplayResetWarning=0\nPrintResetWarning=1\n"},
        {GroupPrintSettings, "PrintSize=106\nPrintOption=104\nPrintLineType=132\nThickP=1\n"},
        {0x0020 | 0x4000 | 0x8000, "<no file>"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(Folder / "Ondulor.ini");
        ASSERT_EQ(SaveSettings(c.Groups, settings), true);
        EXPECT_EQ(Ini(), c.Keys == "<no file>" ? c.Keys : "[Ondulor]\n" + c.Keys) << std::hex << c.Groups;
    }
}

TEST_F(SettingsTest, DeleteMarginsRemovesTheFourKeys)
{
    ChartSettings settings = Load("LMargin=1\nRMargin=2\nTMargin=3\nBMargin=4\nDaysInView=8\n");
    ASSERT_TRUE(SaveSettings(GroupDeleteMargins, settings));
    EXPECT_EQ(Ini(), "[Ondulor]\nDaysInView=8\n");
}

TEST_F(SettingsTest, ASavedFileLoadsBackTheSameSettings)
{
    ChartSettings settings = Load("");
    settings.PersonCount = 2;
    settings.Persons[0] = {"J\xC3\xBCrgen", 700000, "Chart of J\xC3\xBCrgen"};
    settings.Persons[1] = {"Mo", 720000, ""};
    settings.SelectedPerson = 1;
    settings.DaysInView = 90;
    settings.DisplayColours[3] = RGB(1, 2, 3);
    settings.DisplayLineType = DisplayBroken;
    settings.Margins = {1, 2, 3, 4};
    settings.MarginsSet = true;
    ASSERT_TRUE(SaveSettings(0x3FDF, settings));

    const ChartSettings again = LoadFile(false);
    EXPECT_EQ(again.Persons[0], settings.Persons[0]);
    EXPECT_EQ(again.Persons[1], settings.Persons[1]);
    EXPECT_EQ(again.SelectedPerson, 1);
    EXPECT_EQ(again.DaysInView, 90);
    EXPECT_EQ(again.DisplayColours, settings.DisplayColours);
    EXPECT_EQ(again.DisplayLineType, DisplayBroken);
    EXPECT_EQ(again.Margins, settings.Margins);
    EXPECT_TRUE(again.MarginsSet);
}

TEST_F(SettingsTest, AFailedSaveInAReadOnlyFolderKeepsTheOldFile)
{
    ChartSettings settings = Load(PersonLine(0, "A", 1));
    const std::string before = Ini();
    settings.PersonCount = 0;
    EXPECT_FALSE(RunWithReadOnlyFolder(Folder.Path(), [&] { return SaveSettings(GroupPeople | GroupDaysInView, settings); }));
    EXPECT_EQ(Ini(), before);
    EXPECT_EQ(Folder.Listing(), "Ondulor.ini\n");
}

TEST_F(SettingsTest, SavePersonWritesOneEntryAtOnce)
{
    ChartSettings settings = Load(PersonLine(0, "A", 1) + PersonLine(1, "B", 2));
    settings.Persons[1].ChartTitle = "New title";
    ASSERT_TRUE(SavePerson(1, settings));
    EXPECT_EQ(Ini(), "[Ondulor]\n" + PersonLine(0, "A", 1) + PersonLine(1, "B", 2, "New title"));
}

} // namespace
