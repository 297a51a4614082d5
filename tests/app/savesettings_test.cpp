/*
 * Checks what SaveSettings and SavePerson write to Ondulor.ini, byte for byte, and what they do to
 * the record handed to them. A test usually loads a text through the fixture, changes the record
 * in memory, saves some groups and compares Ini() with the expected file. The saved record matters
 * as much as the file, since its StoredPersonCount tells the next save which person keys to
 * delete. The tests on a small file system gather what they see in a text report, which is
 * compared as a whole after the run. Messages to the user are counted in Told, so a failure must
 * be told exactly as often as a test expects.
 */
#include "tests/app/settingsfixture.h"

#include "tests/support/readonlyfolder.h"
#include "tests/support/replacementfaults.h"
#include "tests/support/smallfilesystem.h"

#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Parts the name, the birth date and the title in a person's value. As a character of its own it
// can be joined to any text, whereas in a literal a following hex digit would be taken into the
// escape, as in "\x1fA".
constexpr char US = '\x1f';

// Builds a person's line just as a save writes it, so it serves both as input and as expected
// output. The second separator is there even without a title: PersonLine(0, "A", 1) is Person0=A,
// separator, 1, separator and the line end.
std::string PersonLine(int n, const std::string& name, DayNumber birth, const std::string& title = "")
{
    return "Person" + std::to_string(n) + "=" + name + US + std::to_string(birth) + US + title + "\n";
}

// The keys to delete follow from the two counts: 5 people stored and 3 kept means that Person3 and
// Person4 go, while the keys below are written anew.
TEST_F(SettingsTest, RemovingPeopleDeletesExactlyTheKeysBeyondTheNewEnd)
{
    std::string five;
    for (int n = 0; n < 5; ++n)
        five += PersonLine(n, "P" + std::to_string(n), 700000 + n);
    // DaysInView stands after the people, so a deletion that ran past the last person key would
    // show.
    ChartSettings settings = Load(five + "DaysInView=40\n");
    ASSERT_EQ(settings.StoredPersonCount, 5);

    // Remove persons 1 and 3.
    settings.Persons[1] = settings.Persons[2];
    // Slot 2 may be overwritten only now, after its person has moved to slot 1. Slots 3 and 4
    // still hold their old people; it is PersonCount that keeps them out of the file.
    settings.Persons[2] = settings.Persons[4];
    settings.PersonCount = 3;
    ASSERT_TRUE(SaveSettings(GroupPeople, settings));
    // The save brings the stored count down to 3, so the next one finds no keys beyond the end.
    EXPECT_EQ(settings.StoredPersonCount, 3);
    EXPECT_EQ(Ini(), "[Ondulor]\n" + PersonLine(0, "P0", 700000) + PersonLine(1, "P2", 700002)
                         + PersonLine(2, "P4", 700004) + "DaysInView=40\n");

    const std::string before = Ini();
    ASSERT_TRUE(SaveSettings(GroupPeople, settings));
    EXPECT_EQ(Ini(), before) << "a second save deletes nothing";
}

// The first field the file keeps in which two settings differ, or "" when
// there is none.
std::string DifferentField(const ChartSettings& a, const ChartSettings& b)
{
    // The comparisons are all made here, and the order of the rows decides which name is returned
    // when several fields differ: a changed count is reported as PersonCount, before Persons.
    // Persons is compared over all its slots, those beyond the count too, so a record with remains
    // there differs from a freshly loaded one.
    const std::pair<const char*, bool> fields[] = {
        {"DaysInView", a.DaysInView == b.DaysInView},
        {"DisplayLegend", a.DisplayLegend == b.DisplayLegend},
        {"WindowState", a.WindowState == b.WindowState},
        {"DisplayLineType", a.DisplayLineType == b.DisplayLineType},
        {"CycleCount", a.CycleCount == b.CycleCount},
        {"PersonCount", a.PersonCount == b.PersonCount},
        {"StoredPersonCount", a.StoredPersonCount == b.StoredPersonCount},
        {"Persons", a.Persons == b.Persons},
        {"SelectedPerson", a.SelectedPerson == b.SelectedPerson},
        {"Margins", a.Margins == b.Margins && a.MarginsSet == b.MarginsSet && a.MarginUnits == b.MarginUnits},
        {"DisplayColours", a.DisplayColours == b.DisplayColours},
        {"PrintColours", a.PrintColours == b.PrintColours},
        {"PenWidths", a.DisplayPenWidth == b.DisplayPenWidth && a.PrintPenWidth == b.PrintPenWidth},
        {"ResetWarnings", a.DisplayResetWarning == b.DisplayResetWarning && a.PrintResetWarning == b.PrintResetWarning},
        {"PrintSettings",
         a.PrintLineType == b.PrintLineType && a.PrintSize == b.PrintSize && a.PrintOption == b.PrintOption},
    };
    for (const auto& [name, same] : fields)
        if (!same)
            return name;
    // An empty name shows in the reports below as "differs in " with nothing after it.
    return "";
}


// A full names database and a few other settings away from their defaults.
ChartSettings FullSettings()
{
    ChartSettings settings;
    settings.PersonCount = MaxPersons;
    for (int n = 0; n < MaxPersons; ++n)
        settings.Persons[static_cast<std::size_t>(n)] = {"Person number " + std::to_string(n), 700000 + n,
                                                         n % 3 == 0 ? "Chart " + std::to_string(n) : ""};
    // The last of the 50 slots. ChangedSettings has to choose another, since with two people fewer
    // the highest index is 47.
    settings.SelectedPerson = 49;
    settings.DaysInView = 60;
    settings.DisplayLineType = DisplayBroken;
    // Four different values, so that two margins written under each other's keys would be noticed.
    settings.Margins = {25400, 12700, 1, 2};
    settings.MarginsSet = true;
    settings.DisplayColours[3] = RGB(1, 2, 3);
    settings.PrintColours[11] = RGB(4, 5, 6);
    return settings;
}

// The same database with every person changed and the last two removed.
ChartSettings ChangedSettings(const ChartSettings& old)
{
    // The copy takes over StoredPersonCount as well. It stays at 50 while PersonCount falls to 48,
    // which leaves the save two keys to delete.
    ChartSettings settings = old;
    settings.PersonCount = MaxPersons - 2;
    for (int n = 0; n < settings.PersonCount; ++n) {
        PersonRecord& person = settings.Persons[static_cast<std::size_t>(n)];
        // The new record is built in full before it is assigned, so BirthDate is still the old one
        // when it is read: 700000 becomes 701000.
        person = {"Renamed " + std::to_string(n), person.BirthDate + 1000, "New chart " + std::to_string(n)};
    }
    // Emptied because DifferentField compares these slots too, and a record loaded from a file of
    // 48 people has nothing in them.
    settings.Persons[MaxPersons - 2] = {};
    settings.Persons[MaxPersons - 1] = {};
    settings.SelectedPerson = 3;
    settings.DaysInView = 7;
    settings.DisplayColours[3] = RGB(7, 8, 9);
    return settings;
}

// A save that the file system stops, whatever stops it, leaves the old file
// byte for byte and nothing beside it, so the next start loads the old settings
// in full, and it is told once, naming the file and saying why; the failed save
// still knows which keys the file holds, so that once the fault is gone the next
// save writes exactly the new file.
TEST_F(SettingsTest, ASaveThatTheFileSystemStopsLeavesTheOldSettingsWhole)
{
    for (const ReplacementFault& fault : ReplacementFaults()) {
        SCOPED_TRACE(fault.Name);
        // The body asserts nothing itself. An early return, such as the one for settings that do
        // not fit, gives a text that cannot match the expected report, and so fails the test with
        // its reason.
        const auto run = RunOnSmallFileSystem(Folder.Path(), fault.Options, [&] {
            ChartSettings old = FullSettings();
            if (!SaveSettings(EverySettingsGroup, old))
                return std::string("the old settings do not fit");
            const std::string oldFile = Ini();
            // A save without any fault comes first, to learn the exact bytes that the last save
            // must produce. If it left the file as it was, the test could not tell an old file
            // from a new one.
            ChartSettings reference = ChangedSettings(LoadFile());
            if (!SaveSettings(EverySettingsGroup, reference) || Ini() == oldFile)
                return std::string("no new settings to save");
            const std::string newFile = Ini();
            // Puts the old bytes back, so that the record loaded next again counts 50 stored
            // people.
            Folder.WriteFile("Ondulor.ini", oldFile);
            ChartSettings changed = ChangedSettings(LoadFile());
            // Make returns an empty text when the fault is in place, otherwise the reason why it
            // could not be made.
            if (const std::string reason = fault.Make(SettingsFilePath()); !reason.empty())
                return "no fault: " + reason;
            const bool saved = SaveSettings(EverySettingsGroup, changed);
            // Evaluated from left to right: one message after the first failure, then a second
            // save that must fail as well, then still one message.
            const bool toldOnce = Told.size() == 1 && !SaveSettings(GroupWindowState, changed) && Told.size() == 1;
            const std::string text = Told.empty() ? std::string() : Told.front().Text;
            // The fault is lifted before the file is read back, and the report is put together
            // before the next save changes the file.
            fault.Undo(SettingsFilePath());
            // 50 - 48 = 2 as long as the failed save has left the stored count alone. Had it set
            // the count to 48, the later save would not know of Person48 and Person49 and would
            // leave them in the file.
            const int stillToDelete = changed.StoredPersonCount - changed.PersonCount;
            const std::string report =
                "saved " + std::to_string(saved) + "\nold file " + std::to_string(Ini() == oldFile) + "\nfiles\n" +
                Folder.Listing() + "differs in " + DifferentField(LoadFile(), old) + "\nstill to delete " +
                std::to_string(stillToDelete) + "\ntold once " + std::to_string(toldOnce) + "\nnames the file " +
                std::to_string(text.find(SettingsFilePath()) != std::string::npos) + "\nsays why " +
                std::to_string(text.find(fault.Why) != std::string::npos) + "\n";
            const bool savedLater = SaveSettings(EverySettingsGroup, changed);
            return report + "saved later " + std::to_string(savedLater) + "\nnew file " +
                   std::to_string(Ini() == newFile) + "\nfiles\n" + Folder.Listing() + "differs in " +
                   DifferentField(LoadFile(), changed) + "\n";
        });
        // Skipping leaves the whole test, not just this fault, and it must come before Report is
        // dereferenced.
        if (!run.Report)
            GTEST_SKIP() << "no small file system: " << run.NoRunReason;
        // The lock file that orders the saves of all copies stays.
        EXPECT_EQ(*run.Report, "saved 0\nold file 1\nfiles\n.Ondulor.ini.lock\nOndulor.ini\ndiffers in \n"
                               "still to delete 2\ntold once 1\nnames the file 1\nsays why 1\n"
                               "saved later 1\nnew file 1\nfiles\n.Ondulor.ini.lock\nOndulor.ini\ndiffers in \n");
    }
}

// What the file cannot give back is changed in the record as in the file, so
// that the next start shows the people as they are now.
TEST_F(SettingsTest, WhatAValueCannotHoldChangesInFileAndMemoryAlike)
{
    // Person is what goes into the record; Name and Title are what must be in it after the save.
    struct Case {
        PersonRecord Person;
        std::string Name;
        std::string Title;
    };
    // Separators and line breaks inside a field become blanks, and then the value is trimmed as a
    // whole. In the third case the value begins with the name and ends with the title, so the name
    // loses its leading blanks and the title its trailing ones, while the blanks next to the
    // separators stay: "Ann " and " Chart". In the last case the separator after T becomes a blank
    // at the end of the value and is trimmed away.
    const Case cases[] = {
        {{std::string("Ann") + US + "Lee", 727564, std::string("T") + US + "U"}, "Ann Lee", "T U"},
        {{"Ann\rLee", 727564, "Line\nbreak"}, "Ann Lee", "Line break"},
        {{" \tAnn ", 727564, " Chart \t"}, "Ann ", " Chart"},
        {{"Ann", 727564, std::string("T") + US}, "Ann", "T"},
    };
    for (const auto& c : cases) {
        ChartSettings settings = LoadFile();
        settings.PersonCount = 1;
        settings.Persons[0] = c.Person;
        ASSERT_TRUE(SaveSettings(GroupPeople, settings));
        EXPECT_EQ(settings.Persons[0].Name, c.Name) << c.Person.Name;
        EXPECT_EQ(settings.Persons[0].ChartTitle, c.Title) << c.Person.ChartTitle;
        // Loading again shows that the changed record is also what the file gives back.
        const ChartSettings again = LoadFile();
        EXPECT_EQ(again.Persons[0], settings.Persons[0]) << c.Person.Name;
    }
}

// Person1 stands in the file twice. If only the first line were deleted, "Old B" would become
// person 1 at the next load and the count would be 2 again.
TEST_F(SettingsTest, APersonStoredTwiceByHandIsRemovedForGood)
{
    ChartSettings settings = Load(PersonLine(0, "A", 1) + PersonLine(1, "B", 2) + PersonLine(1, "Old B", 3));
    settings.PersonCount = 1;
    ASSERT_TRUE(SaveSettings(GroupPeople, settings));
    EXPECT_EQ(Ini(), "[Ondulor]\n" + PersonLine(0, "A", 1));
    EXPECT_EQ(LoadFile().PersonCount, 1);
}

TEST_F(SettingsTest, ASaveKeepsForeignKeysAndSections)
{
    // Three traps for the save: a DaysInView in another section, a Person0 written with a colon
    // instead of the separators, and a Person2 that does not count because there is no Person1.
    Folder.WriteFile("Ondulor.ini", "; notes\n[Other]\nDaysInView=9\n\n[Ondulor]\nUnknown=keep\nPerson0=A:1\n"
                                    "Person2=after a gap\n");
    ChartSettings settings = LoadFile();
    settings.DaysInView = 60;
    ASSERT_TRUE(SaveSettings(GroupDaysInView | GroupPeople, settings));
    // Person0 is rewritten in its place and in the usual form, while DaysInView, new to this
    // section, goes to its end. Person2 stays, as it was never among the stored people.
    EXPECT_EQ(Ini(), "; notes\n[Other]\nDaysInView=9\n\n[Ondulor]\nUnknown=keep\n" + PersonLine(0, "A", 1)
                         + "Person2=after a gap\nDaysInView=60\n");
}

TEST_F(SettingsTest, EachGroupWritesItsOwnKeys)
{
    ChartSettings settings;
    settings.DaysInView = 45;
    settings.WindowState = 2;
    settings.DisplayLegend = false;
    // Three cycles are saved as ShowIntuitional=0.
    settings.CycleCount = 3;
    settings.SelectedPerson = 0;
    settings.Margins = {25400, 1, 2, 3};
    settings.MarginUnits = MarginUnits::Centimetres;
    // A pen width of 2 is saved as ThickD=1, and the print pen likewise as ThickP=1.
    settings.DisplayPenWidth = 2;
    settings.PrintPenWidth = 2;
    settings.DisplayResetWarning = false;
    struct Case {
        SettingsGroups Groups;
        std::string Keys;
    };
    // The order of the keys is checked too. When margins are to be written and deleted in one
    // save, writing wins. The bits of the last case belong to no group that writes: the save
    // succeeds and does not even create the file.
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
        // Each on a first run, with no file yet.
        std::filesystem::remove(Folder / "Ondulor.ini");
        // A copy for each case, since a save may change the record it is given.
        ChartSettings firstRun = settings;
        ASSERT_EQ(SaveSettings(c.Groups, firstRun), true);
        // Ini() gives "<no file>" when there is none, so that text is compared as it stands,
        // without the section line in front.
        EXPECT_EQ(Ini(), c.Keys == "<no file>" ? c.Keys : "[Ondulor]\n" + c.Keys) << std::hex << c.Groups;
    }
}

// The record is saved as loaded, without unsetting its margins: the group alone decides that the
// keys go.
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
    // C3 BC is one letter in UTF-8. The r after it is no hex digit, so the escape ends where it
    // should.
    settings.Persons[0] = {"J\xC3\xBCrgen", 700000, "Chart of J\xC3\xBCrgen"};
    settings.Persons[1] = {"Mo", 720000, ""};
    settings.SelectedPerson = 1;
    settings.DaysInView = 90;
    settings.DisplayColours[3] = RGB(1, 2, 3);
    settings.DisplayLineType = DisplayBroken;
    settings.Margins = {1, 2, 3, 4};
    settings.MarginsSet = true;
    // Bits 0 to 13 without 0x0020, which writes no key, as EachGroupWritesItsOwnKeys shows.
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

// With no people left, a save that got through would have deleted Person0. The listing holds no
// lock file, unlike that of the small file system test, because nothing can be created in this
// folder.
TEST_F(SettingsTest, AFailedSaveInAReadOnlyFolderKeepsTheOldFile)
{
    ChartSettings settings = Load(PersonLine(0, "A", 1));
    const std::string before = Ini();
    settings.PersonCount = 0;
    EXPECT_FALSE(RunWithReadOnlyFolder(Folder.Path(), [&] { return SaveSettings(GroupPeople | GroupDaysInView, settings); }));
    EXPECT_EQ(Ini(), before);
    EXPECT_EQ(Folder.Listing(), "Ondulor.ini\n");
}

// The first argument is the index of the person. Person0 must stay as it is, and the new title
// goes behind a separator that was already there.
TEST_F(SettingsTest, SavePersonWritesOneEntryAtOnce)
{
    ChartSettings settings = Load(PersonLine(0, "A", 1) + PersonLine(1, "B", 2));
    settings.Persons[1].ChartTitle = "New title";
    ASSERT_TRUE(SavePerson(1, settings));
    EXPECT_EQ(Ini(), "[Ondulor]\n" + PersonLine(0, "A", 1) + PersonLine(1, "B", 2, "New title"));
}

} // namespace

namespace {

// A failed save is told once in a run, and what it did not write is written
// with the next save that succeeds, whatever that one saves itself.
TEST_F(SettingsTest, AFailedSaveIsToldOnceAndItsChangesAreSavedWithTheNext)
{
    const auto run = RunOnSmallFileSystem(Folder.Path(), "size=64k", [this] {
        ChartSettings settings = Load(PersonLine(0, "Alice", 1));
        settings.Persons[1] = {"Bob", 2, ""};
        settings.PersonCount = 2;
        // The disk is filled only after the file has been loaded and the second person added, so
        // the saves are the first to meet the lack of room.
        FillFileSystem(Folder.Path());
        const bool savedPeople = SaveSettings(GroupPeople, settings);
        settings.DaysInView = 45;
        const bool savedDays = SaveSettings(GroupDaysInView, settings);
        std::filesystem::remove(Folder / ".filler");
        std::string report = "saved " + std::to_string(savedPeople) + std::to_string(savedDays) + "\ntold " +
                             std::to_string(Told.size()) + "\n";
        if (!Told.empty())
            report += "caption " + std::to_string(Told[0].Caption == SettingsErrorCaption) + "\nnames the file " +
                      std::to_string(Told[0].Text.find(SettingsFilePath()) != std::string::npos) + "\n";
        report += "file unchanged " + std::to_string(Ini() == "[Ondulor]\n" + PersonLine(0, "Alice", 1)) + "\n";

        settings.WindowState = WindowMinimized;
        // Only the window state is asked for here. The 2 people and 45 days found in the file
        // afterwards can only come from the groups of the two failed saves.
        const bool savedLater = SaveSettings(GroupWindowState, settings);
        const ChartSettings again = LoadFile();
        return report + "saved later " + std::to_string(savedLater) + "\npeople " + std::to_string(again.PersonCount) +
               "\ndays " + std::to_string(again.DaysInView) + "\nminimised " +
               std::to_string(again.WindowState == WindowMinimized) + "\ntold " + std::to_string(Told.size()) + "\n";
    });
    if (!run.Report)
        GTEST_SKIP() << "no small file system to fill: " << run.NoRunReason;
    EXPECT_EQ(*run.Report, "saved 00\ntold 1\ncaption 1\nnames the file 1\nfile unchanged 1\n"
                           "saved later 1\npeople 2\ndays 45\nminimised 1\ntold 1\n");
}

// Ondulor.ini turned into a folder, or read-only: the save fails, and says so.
TEST_F(SettingsTest, ASaveOverAFolderOrAReadOnlyFileFailsAndSaysWhy)
{
    struct Case {
        const char* What;
        std::function<void()> Make;
        const char* Reason;
    };
    const Case cases[] = {
        {"folder", [this] { std::filesystem::create_directory(Folder / "Ondulor.ini"); }, "folder"},
        {"read-only", [this] {
             // Only the file is read-only, not its folder. Renaming a new file over it would still
             // be allowed on a POSIX system, so a save that works that way has to look at the file
             // itself to refuse.
             Folder.WriteFile("Ondulor.ini", "[Ondulor]\n" + PersonLine(0, "Alice", 1));
             ::chmod((Folder / "Ondulor.ini").c_str(), 0444);
         }, "read-only"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // The case before may have left a folder or a read-only file under this name.
        std::filesystem::remove_all(Folder / "Ondulor.ini");
        // Emptied so that each case counts only its own message.
        Told.clear();
        // Made after the start, as a folder that was readable at start-up would
        // otherwise be told of then, as unreadable.
        ChartSettings settings = LoadFile();
        c.Make();
        settings.DaysInView = 45;
        EXPECT_FALSE(SaveSettings(GroupDaysInView, settings));
        ASSERT_EQ(Told.size(), 1u);
        EXPECT_NE(Told[0].Text.find(c.Reason), std::string::npos) << Told[0].Text;
    }
    std::filesystem::remove_all(Folder / "Ondulor.ini");
}

// A file that cannot be read gives the defaults, is said once at start-up and
// is never saved over in that run.
TEST_F(SettingsTest, AnUnreadableFileGivesTheDefaultsAndIsNeverSavedOver)
{
    const std::string held = "[Ondulor]\n" + PersonLine(0, "Alice", 1) + PersonLine(1, "Bob", 2);
    Folder.WriteFile("Ondulor.ini", std::string(held));
    ::mkfifo((Folder / "fifo").c_str(), 0600);
    // The regular file is the counter-check, which must not be taken for unreadable. The fifo
    // stands for a file that cannot be read; a plain open of it for reading would wait for a
    // writer, so loading has to refuse it without waiting.
    for (const char* name : {"Ondulor.ini", "fifo"}) {
        SCOPED_TRACE(name);
        ChartSettings settings;
        LoadSettings(settings, ProfileFile::Load(Folder / name), [] { return true; });
        if (std::string(name) == "Ondulor.ini") {
            // Readable here: the unreadable case proper runs as a user who may not read it.
            EXPECT_FALSE(settings.SettingsUnreadable);
            continue;
        }
        EXPECT_TRUE(settings.SettingsUnreadable);
        EXPECT_EQ(settings.PersonCount, 0);
        TellUnreadableSettings(settings, nullptr);
        ASSERT_EQ(Told.size(), 1u);
        EXPECT_NE(Told[0].Text.find("not a regular file"), std::string::npos) << Told[0].Text;
        settings.WindowState = WindowMinimized;
        // The save goes to Ondulor.ini, which is a good file here; the refusal comes from the
        // record having been loaded as unreadable. Without it the empty database would replace
        // both people.
        EXPECT_FALSE(SaveSettings(GroupWindowState | GroupPeople, settings));
        EXPECT_EQ(Told.size(), 1u) << "the save says nothing more";
        EXPECT_EQ(Ini(), held);
    }
}

// A zero byte in a stored name would end the caption there and be saved back;
// it becomes a blank, as the other characters a name cannot hold do.
TEST_F(SettingsTest, AZeroByteInANameBecomesABlank)
{
    // The length is given because a string made from the literal alone would end at the zero byte:
    // 3 + 1 + 3 = 7. This checks the way in; the name set below checks the way out.
    ChartSettings settings = Load(PersonLine(0, std::string("Ann\0Lee", 7), 1));
    EXPECT_EQ(settings.Persons[0].Name, "Ann Lee");
    settings.Persons[0].Name = std::string("Bo\0b", 4);
    ASSERT_TRUE(SaveSettings(GroupPeople, settings));
    EXPECT_EQ(settings.Persons[0].Name, "Bo b");
    EXPECT_EQ(Ini(), "[Ondulor]\n" + PersonLine(0, "Bo b", 1));
}

} // namespace
