// The People dialog driven through its controls: adding, renaming, re-dating and
// removing people in the working copy, the date check, and what OK and Cancel
// leave in ChartSettings, in Ondulor.ini and in the main window.

#include "dialogs/peopledialog.h"

#include "dialogs/datefields.h"
#include "platform/dialog/simplecombobox.h"
#include "tests/dialogs/dialogsfixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

namespace {

// Plays a user at the People dialog with key and mouse events and checks the people, the
// selection, the ini text and the window title that result. A test stores its people with
// AddPerson, calls Open, edits through the typing and clicking helpers, and usually ends with OK
// or Cancel. Open has to come before the other helpers, since it sets People and Combo, which they
// use without checking. Tests that open the dialog more than once destroy it before the main
// window it was built on.
constexpr char Separator = '\x1f';

const std::string DateError = "Please check the date you have specified.\r"
                              "Day should be between 1 and 31 (depends on month).\r"
                              "Month should be between 1 and 12.\r"
                              "Year should be between 1800 and 2800.";

// Types text key by key; letters beyond ASCII arrive as the text of a key of their own.
void TypeText(QWidget* widget, const QString& text)
{
    // The loop walks over 16-bit units, so a character beyond the basic plane would arrive as two
    // halves. The emoji test below therefore inserts its text whole instead of typing it here.
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClicks(widget, QString(c));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

class PeopleDialogTest : public DialogsFixture {
protected:
    // The dialog refers to the main window, which the base destructor closes next.
    ~PeopleDialogTest() override { People.reset(); }

    PeopleDialog& Open()
    {
        OpenMainWindow();
        People = std::make_unique<PeopleDialog>(*Window, Settings);
        // Create comes before the lookup of the name box, because the controls are fetched from
        // the created dialog.
        EXPECT_TRUE(People->Create());
        People->show();
        Combo = dynamic_cast<SimpleComboBox*>(People->GetDlgItem(PeopleDialog::NameBox));
        EXPECT_NE(Combo, nullptr);
        return *People;
    }

    // Selecting everything first makes the first key replace the old name. An empty text has no
    // keys to send, so Delete does the clearing.
    void TypeName(const QString& text)
    {
        Combo->EditField()->selectAll();
        if (text.isEmpty())
            QTest::keyClick(Combo->EditField(), Qt::Key_Delete);
        else
            TypeText(Combo->EditField(), text);
    }

    // The field is emptied with the Delete key even when text is empty, so it counts as edited by
    // the user. ASSERT_NE leaves this helper alone and not the test that called it.
    void TypeField(int id, const QString& text)
    {
        auto* field = dynamic_cast<QLineEdit*>(People->GetDlgItem(id));
        ASSERT_NE(field, nullptr);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }

    void TypeDate(const QString& day, const QString& month, const QString& year)
    {
        TypeField(PeopleDialog::DayField, day);
        TypeField(PeopleDialog::MonthField, month);
        TypeField(PeopleDialog::YearField, year);
    }

    void Click(int id) { QTest::mouseClick(People->GetDlgItem(id), Qt::LeftButton); }

    // The centre is in the coordinates of the list's viewport, which is why the clicks are sent to
    // the viewport and not to the list itself. The row must exist, as item() gives null for a row
    // out of range.
    QPoint ItemCentre(int row) const { return Combo->List()->visualItemRect(Combo->List()->item(row)).center(); }
    void ChooseEntry(int row) { QTest::mouseClick(Combo->List()->viewport(), Qt::LeftButton, {}, ItemCentre(row)); }

    std::string Text(int id) const { return People->GetDlgItemText(id, 40); }
    // With no date in the fields this gives "//", which the tests use as the sign of an empty
    // dialog.
    std::string DateShown() const
    {
        return Text(PeopleDialog::DayField) + "/" + Text(PeopleDialog::MonthField) + "/" +
               Text(PeopleDialog::YearField);
    }

    // Builds the line expected in the ini file. Index 0 with the name Ann gives Person0=Ann, the
    // separator, the day number and a second separator, which is there even when the title is
    // empty.
    static std::string PersonKey(int index, const std::string& name, DayNumber birth, const std::string& title = "")
    {
        return "Person" + std::to_string(index) + "=" + name + Separator + std::to_string(birth) + Separator + title;
    }

    std::unique_ptr<PeopleDialog> People;
    // Points to a control inside the dialog held by People, so it is valid from Open until People
    // is reset; each Open sets it anew.
    SimpleComboBox* Combo = nullptr;
};

const DayNumber AnnBirth = DayNumberOf(1960, 3, 4);
const DayNumber BobBirth = DayNumberOf(1971, 11, 30);
const DayNumber CarolBirth = DayNumberOf(1985, 7, 9);
// The birth date given to a new person when the user typed no date.
const DayNumber NewYear1992 = DayNumberOf(1992, 1, 1);

TEST_F(PeopleDialogTest, OpensOnTheSelectedPersonWithItsDate)
{
    AddPerson("Ann", AnnBirth);
    AddPerson("Bob", BobBirth);
    // Person 1 is chosen so that a dialog which simply opened on the first entry would fail.
    Settings.SelectedPerson = 1;
    Open();
    EXPECT_EQ(People->GetCount(PeopleDialog::NameBox), 2);
    EXPECT_EQ(People->GetCurSel(PeopleDialog::NameBox), 1);
    EXPECT_EQ(Text(PeopleDialog::NameBox), "Bob");
    EXPECT_EQ(DateShown(), "30/11/1971");
}

TEST_F(PeopleDialogTest, AddWithNothingTypedAppendsNewNameBornOnNewYear1992)
{
    AddPerson("Ann", AnnBirth);
    AddPerson("Bob", BobBirth);
    Open();
    // Neither the name nor the date was touched, so both defaults apply; the date in the fields
    // belongs to the current person and is not carried over.
    Click(PeopleDialog::AddButton);
    ASSERT_EQ(People->GetCount(PeopleDialog::NameBox), 3);
    EXPECT_EQ(People->GetCurSel(PeopleDialog::NameBox), 2);
    EXPECT_EQ(Text(PeopleDialog::NameBox), "NewName");
    EXPECT_EQ(DateShown(), "1/1/1992");
    EXPECT_EQ(People->GetLBText(PeopleDialog::NameBox, 0), "Ann");

    // Add changes the dialog's working copy; the third person reaches Settings, the file and the
    // title with OK.
    Click(IDOK);
    EXPECT_TRUE(People->IsEnded());
    EXPECT_EQ(Settings.PersonCount, 3);
    EXPECT_EQ(Settings.Persons[0], (PersonRecord{"Ann", AnnBirth, ""}));
    EXPECT_EQ(Settings.Persons[2], (PersonRecord{"NewName", NewYear1992, ""}));
    EXPECT_EQ(Settings.SelectedPerson, 2);
    EXPECT_NE(Ini().find(PersonKey(2, "NewName", NewYear1992)), std::string::npos);
    EXPECT_EQ(Window->windowTitle().toStdString(), "Ondulor: NewName");
}

TEST_F(PeopleDialogTest, TypingANameThenAddCreatesThatPersonAndTheCurrentOneKeepsItsName)
{
    AddPerson("Ann", AnnBirth);
    Open();
    TypeName(QString::fromUtf8("Zoë Ångström"));
    // The typed name goes to the new person, and entry 0 must show Ann again instead of having
    // been renamed on the way.
    Click(PeopleDialog::AddButton);
    ASSERT_EQ(People->GetCount(PeopleDialog::NameBox), 2);
    EXPECT_EQ(People->GetLBText(PeopleDialog::NameBox, 0), "Ann");
    EXPECT_EQ(People->GetLBText(PeopleDialog::NameBox, 1), "Zoë Ångström");
    Click(IDOK);
    ASSERT_EQ(Settings.PersonCount, 2);
    EXPECT_EQ(Settings.Persons[0], (PersonRecord{"Ann", AnnBirth, ""}));
    // The date fields still held Ann's date, which was not typed, so the default is taken.
    EXPECT_EQ(Settings.Persons[1], (PersonRecord{"Zoë Ångström", NewYear1992, ""}));
}

TEST_F(PeopleDialogTest, ATypedDateIsTakenForTheNewPerson)
{
    AddPerson("Ann", AnnBirth);
    Open();
    // The date is typed while Ann is current, yet it belongs to the person being added. Ann must
    // keep her own date, which the last line checks.
    TypeDate("9", "7", "1985");
    Click(PeopleDialog::AddButton);
    EXPECT_EQ(People->GetCount(PeopleDialog::NameBox), 2);
    Click(IDOK);
    ASSERT_EQ(Settings.PersonCount, 2);
    EXPECT_EQ(Settings.Persons[1], (PersonRecord{"NewName", CarolBirth, ""}));
    EXPECT_EQ(Settings.Persons[0].BirthDate, AnnBirth);
}

// OK with a typed name on an empty database, with the birth date either left alone or typed.
struct EmptyDatabaseCase {
    const char* Label;
    bool TypeTheDate;
    DayNumber Expected;
};

class PeopleEmptyDatabase : public PeopleDialogTest, public testing::WithParamInterface<EmptyDatabaseCase> {};

TEST_P(PeopleEmptyDatabase, OkWithATypedNameAddsThatPersonAsTheSelectedOne)
{
    Open();
    EXPECT_EQ(Text(PeopleDialog::NameBox), "");
    EXPECT_EQ(DateShown(), "//");
    TypeName("Dora");
    // The year 85 is read as 1985 because the fixture's clock stands in 1993.
    if (GetParam().TypeTheDate)
        TypeDate("9", "7", "85");
    // Add was not clicked: with no entry to edit, OK itself turns the typed name into person 0 and
    // selects it.
    Click(IDOK);
    ASSERT_TRUE(People->IsEnded());
    EXPECT_EQ(People->result(), IDOK);
    ASSERT_EQ(Settings.PersonCount, 1);
    EXPECT_EQ(Settings.Persons[0], (PersonRecord{"Dora", GetParam().Expected, ""}));
    EXPECT_EQ(Settings.SelectedPerson, 0);
    EXPECT_NE(Ini().find(PersonKey(0, "Dora", GetParam().Expected)), std::string::npos);
    EXPECT_NE(Ini().find("SelectedPerson=0"), std::string::npos);
    EXPECT_EQ(Window->windowTitle().toStdString(), "Ondulor: Dora");
}

INSTANTIATE_TEST_SUITE_P(Dates, PeopleEmptyDatabase,
                         testing::Values(EmptyDatabaseCase{"NoDateTouched", false, NewYear1992},
                                         EmptyDatabaseCase{"TypedDate", true, DayNumberOf(1985, 7, 9)}),
                         [](const testing::TestParamInfo<EmptyDatabaseCase>& info) { return info.param.Label; });

TEST_F(PeopleDialogTest, OkOnAnEmptyDatabaseWithNothingTypedAddsNobody)
{
    Open();
    // Unlike Add, OK does not invent a NewName when nothing was typed.
    Click(IDOK);
    EXPECT_TRUE(People->IsEnded());
    EXPECT_EQ(Settings.PersonCount, 0);
    EXPECT_EQ(Ini().find("Person0"), std::string::npos);
}

TEST_F(PeopleDialogTest, TheFiftyFirstAddIsRefusedUntilAnEntryIsRemoved)
{
    // Fills the table to its last place, each person born one day after the one before.
    for (int i = 0; i < MaxPersons; ++i)
        AddPerson("P" + std::to_string(i), AnnBirth + i);
    Open();
    Click(PeopleDialog::AddButton);
    EXPECT_EQ(People->GetCount(PeopleDialog::NameBox), MaxPersons);
    // The assertion stops the test here if no box came, since the next lines read Boxes[0].
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Caption, "Database Full");
    EXPECT_EQ(Boxes[0].Text, "The names database is currently full. You must remove at least one name before you "
                             "can add a new one.");
    EXPECT_EQ(Boxes[0].Flags, MB_OK | MB_ICONSTOP);
    EXPECT_EQ(Beeps, std::vector<unsigned>{MB_ICONSTOP});

    Click(PeopleDialog::RemoveButton);
    EXPECT_EQ(People->GetCount(PeopleDialog::NameBox), MaxPersons - 1);
    Click(PeopleDialog::AddButton);
    EXPECT_EQ(People->GetCount(PeopleDialog::NameBox), MaxPersons);
    EXPECT_EQ(People->GetLBText(PeopleDialog::NameBox, MaxPersons - 1), "NewName");
    // Still the one box from the refused Add, so the second Add went through without a complaint.
    EXPECT_EQ(Boxes.size(), 1u);
}

struct RemoveCase {
    const char* Label;
    int Count;
    int Current;
    // An index into the list as it is after the removal. Removing Carol at 2 leaves Bob at 1
    // current; removing Ann at 0 leaves Bob current, who has moved to 0.
    int ExpectedCurrent;
    const char* ExpectedName;   // in the name box afterwards
    const char* ExpectedDate;   // in the date fields afterwards
};

class PeopleRemove : public PeopleDialogTest, public testing::WithParamInterface<RemoveCase> {};

TEST_P(PeopleRemove, TheEntryAboveOrTheFirstBecomesCurrent)
{
    const RemoveCase& c = GetParam();
    // Every person has a different date and title, so a removal that moved the names up but left
    // the dates or titles behind would be caught.
    const std::array<PersonRecord, 3> everyone{PersonRecord{"Ann", AnnBirth, "Ann's chart"},
                                               PersonRecord{"Bob", BobBirth, "Bob's chart"},
                                               PersonRecord{"Carol", CarolBirth, "Carol's chart"}};
    for (int i = 0; i < c.Count; ++i)
        AddPerson(everyone[i].Name, everyone[i].BirthDate, everyone[i].ChartTitle);
    Settings.SelectedPerson = static_cast<std::int16_t>(c.Current);
    Open();
    Click(PeopleDialog::RemoveButton);
    ASSERT_EQ(People->GetCount(PeopleDialog::NameBox), c.Count - 1);
    // With one person removed from a list of one there is no entry left that could be current.
    if (c.Count > 1) {
        EXPECT_EQ(People->GetCurSel(PeopleDialog::NameBox), c.ExpectedCurrent);
    }
    EXPECT_EQ(Text(PeopleDialog::NameBox), c.ExpectedName);
    EXPECT_EQ(DateShown(), c.ExpectedDate);
    // Every later person moved up with its own date and chart title.
    for (int i = 0, source = 0; i < c.Count - 1; ++i, ++source) {
        // source skips the removed person: with Current at 1, list rows 0 and 1 are compared with
        // people 0 and 2.
        if (source == c.Current)
            ++source;
        EXPECT_EQ(People->GetLBText(PeopleDialog::NameBox, i), everyone[source].Name);
    }
    Click(IDOK);
    ASSERT_EQ(Settings.PersonCount, c.Count - 1);
    for (int i = 0, source = 0; i < c.Count - 1; ++i, ++source) {
        if (source == c.Current)
            ++source;
        // Whole records are compared, which also covers the chart title that was not read from the
        // dialog above.
        EXPECT_EQ(Settings.Persons[i], everyone[source]) << i;
    }
    if (c.Count > 1) {
        EXPECT_EQ(Settings.SelectedPerson, c.ExpectedCurrent);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PeopleRemove,
                         testing::Values(RemoveCase{"First", 3, 0, 0, "Bob", "30/11/1971"},
                                         RemoveCase{"Middle", 3, 1, 0, "Ann", "4/3/1960"},
                                         RemoveCase{"Last", 3, 2, 1, "Bob", "30/11/1971"},
                                         RemoveCase{"OnlyOne", 1, 0, 0, "", "//"}),
                         [](const testing::TestParamInfo<RemoveCase>& info) { return info.param.Label; });

TEST_F(PeopleDialogTest, RemovingEveryoneAndAcceptingEmptiesTheFile)
{
    AddPerson("Ann", AnnBirth);
    AddPerson("Bob", BobBirth);
    Open();
    Click(PeopleDialog::RemoveButton);
    // After the first removal Bob has moved to the top and become current, so the second click
    // removes him.
    Click(PeopleDialog::RemoveButton);
    Click(PeopleDialog::RemoveButton); // nothing left to remove
    EXPECT_EQ(People->GetCount(PeopleDialog::NameBox), 0);
    Click(IDOK);
    EXPECT_EQ(Settings.PersonCount, 0);
    EXPECT_EQ(Ini().find("Person0"), std::string::npos);
    EXPECT_EQ(Window->windowTitle().toStdString(), "Ondulor");
}

TEST_F(PeopleDialogTest, ChoosingTheCurrentEntryAgainThrowsAwayTheTyping)
{
    AddPerson("Ann", AnnBirth);
    AddPerson("Bob", BobBirth);
    Open();
    TypeName("Annabel");
    TypeDate("1", "2", "1999");
    // Entry 0 is already current, so the click moves nowhere; it loads Ann's stored name and date
    // over the typed ones. Because nothing differs any more, OK writes no Person0 line.
    ChooseEntry(0);
    EXPECT_EQ(People->GetCurSel(PeopleDialog::NameBox), 0);
    EXPECT_EQ(Text(PeopleDialog::NameBox), "Ann");
    EXPECT_EQ(DateShown(), "4/3/1960");
    Click(IDOK);
    EXPECT_EQ(Settings.Persons[0], (PersonRecord{"Ann", AnnBirth, ""}));
    EXPECT_EQ(Ini().find("Person0"), std::string::npos);
}

TEST_F(PeopleDialogTest, ATypedNameAndDateAreKeptWhenAnotherEntryIsChosen)
{
    AddPerson("Ann", AnnBirth);
    AddPerson("Bob", BobBirth);
    Open();
    TypeName("Annabel");
    TypeDate("9", "7", "1985");
    // Moving to another entry first stores the typed name and date in entry 0 and then loads Bob.
    // Choosing the same entry, as in the test before, discards them instead.
    ChooseEntry(1);
    EXPECT_EQ(People->GetCurSel(PeopleDialog::NameBox), 1);
    EXPECT_EQ(People->GetLBText(PeopleDialog::NameBox, 0), "Annabel");
    EXPECT_EQ(Text(PeopleDialog::NameBox), "Bob");
    EXPECT_EQ(DateShown(), "30/11/1971");
    Click(IDOK);
    EXPECT_EQ(Settings.Persons[0], (PersonRecord{"Annabel", CarolBirth, ""}));
    EXPECT_EQ(Settings.Persons[1], (PersonRecord{"Bob", BobBirth, ""}));
}

// After the date error the list's highlight, the name box and OK all stay with
// the entry whose date is wrong, whether the other entry was clicked or reached
// with the keys.
TEST_F(PeopleDialogTest, AWrongDateKeepsTheUserOnItsEntry)
{
    struct Case {
        const char* What;
        std::function<void()> Choose;
    };
    // The lambdas hold the fixture and look up Combo when they run, so they work with the new
    // dialog that each round opens.
    const std::vector<Case> cases = {
        {"a click on the other name", [this] { ChooseEntry(1); }},
        {"the Down arrow in the name box", [this] { QTest::keyClick(Combo->EditField(), Qt::Key_Down); }},
    };
    for (const Case& c : cases) {
        // Each round starts from a first run. Replacing Settings also wipes the wave table, which
        // has to be built again before a window is opened, and Boxes is emptied so that one box
        // means one error in this round.
        std::filesystem::remove(Folder / "Ondulor.ini");
        Settings = ChartSettings{};
        BuildWaveTable(Settings.WaveTable);
        Boxes.clear();
        AddPerson("Ann", AnnBirth);
        AddPerson("Bob", BobBirth);
        Open();
        // 2801 is one year past the last one allowed.
        TypeField(PeopleDialog::YearField, "2801");
        c.Choose();
        // Lets a queued change of selection happen now, so that the checks below see where the
        // list finally stands.
        QCoreApplication::processEvents();
        ASSERT_EQ(Boxes.size(), 1u) << c.What;
        EXPECT_EQ(Boxes[0].Caption, "Error in Date of Birth");
        EXPECT_EQ(People->GetCurSel(PeopleDialog::NameBox), 0) << c.What;
        // The current row and the highlighted row of a list can differ, so the highlight is
        // checked on both rows apart from GetCurSel.
        EXPECT_TRUE(Combo->List()->item(0)->isSelected()) << c.What;
        EXPECT_FALSE(Combo->List()->item(1)->isSelected()) << c.What;
        EXPECT_EQ(Combo->EditField()->text(), QStringLiteral("Ann")) << c.What;
        EXPECT_EQ(Text(PeopleDialog::YearField), "2801");

        // With the date put right, OK keeps Ann as the selected person, with the
        // date as it now stands.
        TypeField(PeopleDialog::YearField, "1990");
        Click(IDOK);
        ASSERT_TRUE(People->IsEnded()) << c.What;
        EXPECT_EQ(Settings.SelectedPerson, 0) << c.What;
        EXPECT_EQ(Settings.Persons[0].BirthDate, DayNumberOf(1990, 3, 4)) << c.What;
        // The dialog goes before its window, and both go before the next round replaces the
        // Settings they were given.
        People.reset();
        Window.reset();
    }
}

struct DateCase {
    const char* Day;
    const char* Month;
    const char* Year;
    DayNumber Expected; // 0: the date error
};

class PeopleDates : public PeopleDialogTest, public testing::WithParamInterface<DateCase> {};

TEST_P(PeopleDates, OkChecksTheDateTyped)
{
    const DateCase& c = GetParam();
    AddPerson("Ann", AnnBirth);
    Open();
    TypeDate(c.Day, c.Month, c.Year);
    Click(IDOK);
    // A refused date keeps the dialog open with the typed text still in the fields, ready to be
    // corrected, and neither Settings nor the file has changed.
    if (c.Expected == 0) {
        EXPECT_FALSE(People->IsEnded());
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0].Caption, "Error in Date of Birth");
        EXPECT_EQ(Boxes[0].Text, DateError);
        EXPECT_EQ(Boxes[0].Flags, MB_OK | MB_ICONSTOP);
        EXPECT_EQ(Beeps, std::vector<unsigned>{MB_ICONSTOP});
        EXPECT_EQ(DateShown(), std::string(c.Day) + "/" + c.Month + "/" + c.Year);
        EXPECT_EQ(Settings.Persons[0].BirthDate, AnnBirth);
        EXPECT_EQ(Ini(), "");
    } else {
        EXPECT_TRUE(People->IsEnded());
        EXPECT_TRUE(Boxes.empty());
        EXPECT_EQ(Settings.Persons[0].BirthDate, c.Expected);
    }
}

// The years 1800 and 2800 are the outermost ones accepted, and 29 February passes in 1992 but not
// in 1993. 67536 is 65536 + 2000 and 65537 is 65536 + 1, so cut to 16 bits they would pass for the
// year 2000 and the day 1; they must be refused.
INSTANTIATE_TEST_SUITE_P(Cases, PeopleDates,
                         testing::Values(DateCase{"5", "7", "45", DayNumberOf(1945, 7, 5)},
                                         DateCase{"5", "7", "0", DayNumberOf(1900, 7, 5)},
                                         DateCase{"29", "2", "1992", DayNumberOf(1992, 2, 29)},
                                         DateCase{"31", "12", "2800", DayNumberOf(2800, 12, 31)},
                                         DateCase{"1", "1", "1800", DayNumberOf(1800, 1, 1)},
                                         DateCase{"29", "2", "1993", 0},
                                         DateCase{"1", "1", "2801", 0},
                                         DateCase{"1", "1", "1799", 0},
                                         DateCase{"1", "13", "1990", 0},
                                         DateCase{"0", "1", "1990", 0},
                                         DateCase{"31", "4", "1990", 0},
                                         DateCase{"1", "1", "67536", 0},
                                         DateCase{"65537", "1", "1990", 0},
                                         DateCase{"1", "-1", "1990", 0},
                                         DateCase{"x", "1", "1990", 0},
                                         DateCase{"", "1", "1990", 0}),
                         [](const testing::TestParamInfo<DateCase>& info) {
                             // Test names may hold letters, digits and underscores, so the minus
                             // in month -1 is replaced: that case becomes D1M_1Y1990. The empty
                             // day gives DM1Y1990.
                             std::string name = std::string("D") + info.param.Day + "M" + info.param.Month + "Y" +
                                                info.param.Year;
                             // The cast matters because isalnum is undefined for a negative char.
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

TEST_F(PeopleDialogTest, AnEmptyNameIsKeptAsAnEmptyEntry)
{
    AddPerson("Ann", AnnBirth);
    AddPerson("Bob", BobBirth);
    Open();
    // Clearing the name of an existing person is a change like any other. The default NewName
    // belongs to Add and is not put in its place.
    TypeName("");
    Click(IDOK);
    ASSERT_TRUE(People->IsEnded());
    EXPECT_EQ(Settings.Persons[0], (PersonRecord{"", AnnBirth, ""}));
    EXPECT_EQ(Settings.PersonCount, 2);
    EXPECT_NE(Ini().find(PersonKey(0, "", AnnBirth)), std::string::npos);
}

TEST_F(PeopleDialogTest, ANameIsCutAtThirtyTwoCharactersNotBytes)
{
    AddPerson("Ann", AnnBirth);
    Open();
    // Each é takes two bytes in UTF-8, so the 32 characters kept are 64 bytes; a limit counted in
    // bytes would leave 16 of them.
    TypeName(QString(40, QChar(0x00E9)));
    Click(IDOK);
    std::string expected;
    for (int i = 0; i < 32; ++i)
        expected += "é";
    EXPECT_EQ(Settings.Persons[0].Name, expected);
}

// A character outside the Basic Multilingual Plane is one character of the 32,
// in the box as in the file: a stored name of 17 such characters shows whole,
// and an edit of it saves what the box shows.
TEST_F(PeopleDialogTest, NamesCountCharactersBeyondTheBasicPlaneOnce)
{
    const std::string smile = "\xF0\x9F\x98\x80"; // U+1F600, two 16-bit units in the box
    const auto repeated = [](const std::string& text, int times) {
        std::string out;
        for (int i = 0; i < times; ++i)
            out += text;
        return out;
    };
    struct Case {
        const char* What;
        std::string Stored;
        QString Typed; // inserted at the end of the name box
        std::string Saved;
    };
    // An A and 16 emoji are 17 characters but 33 units of 16 bits, so a limit of 32 units would
    // already cut the stored name. In the last case the emoji takes place 32 after 31 letters, and
    // the b and c that follow are dropped.
    const std::vector<Case> cases = {
        {"a letter and 16 emoji, edited", "A" + repeated(smile, 16), "!", "A" + repeated(smile, 16) + "!"},
        {"17 emoji kept as they are", repeated(smile, 17), "", repeated(smile, 17)},
        {"31 emoji and one more fits", repeated(smile, 31), QString::fromUtf8(smile.c_str()), repeated(smile, 32)},
        {"32 emoji take no more", repeated(smile, 32), QString::fromUtf8((smile + smile).c_str()), repeated(smile, 32)},
        {"31 letters and an emoji pasted", std::string(31, 'a'), QString::fromUtf8((smile + "bc").c_str()),
         std::string(31, 'a') + smile},
    };
    for (const Case& c : cases) {
        // Each case on a first run, with no file that an earlier case saved.
        std::filesystem::remove(Folder / "Ondulor.ini");
        Settings = ChartSettings{};
        BuildWaveTable(Settings.WaveTable);
        AddPerson(c.Stored, AnnBirth);
        Open();
        EXPECT_EQ(Combo->EditField()->text().toStdString(), c.Stored) << c.What;
        // The case without typing shows that opening the dialog and pressing OK does not shorten a
        // long name. The others insert the text in one piece, which keeps the two halves of an
        // emoji together.
        if (!c.Typed.isEmpty()) {
            Combo->EditField()->end(false);
            Combo->EditField()->insert(c.Typed);
        }
        Click(IDOK);
        ASSERT_TRUE(People->IsEnded()) << c.What;
        EXPECT_EQ(Settings.Persons[0].Name, c.Saved) << c.What;
        People.reset();
        Window.reset();
    }
}

// The name box takes the first focus, and the focus after Add, with its text
// selected, so typing replaces the name rather than running on from it.
TEST_F(PeopleDialogTest, TypingIntoTheFocusedNameBoxReplacesTheName)
{
    AddPerson("Ann", AnnBirth);
    AddPerson("Bob", BobBirth);
    Settings.SelectedPerson = 1;
    Open();
    People->activateWindow();
    // Activation and focus arrive through events, so the test waits for them instead of checking
    // at once.
    QTRY_COMPARE(QApplication::focusWidget(), Combo->EditField());
    // The text is chosen once the focus has been told to assistive technology.
    QTRY_COMPARE(Combo->EditField()->selectedText(), QStringLiteral("Bob"));
    // The keys go in without selecting the text first, as TypeName would do; otherwise the test
    // could not tell whether the dialog had made the selection. With no selection the name would
    // not come out as plain Zed.
    QTest::keyClicks(Combo->EditField(), "Zed");
    Click(IDOK);
    ASSERT_TRUE(People->IsEnded());
    EXPECT_EQ(Settings.Persons[1].Name, "Zed");
    People.reset();
    Window.reset();

    // The second round keeps the Settings of the first, with Ann and Zed, so the person added here
    // is number 2.
    Open();
    People->activateWindow();
    QTRY_COMPARE(QApplication::focusWidget(), Combo->EditField());
    Click(PeopleDialog::AddButton);
    // No waiting here: by the time the click on Add returns, the focus must be back in the name
    // box.
    EXPECT_EQ(QApplication::focusWidget(), Combo->EditField());
    EXPECT_EQ(Combo->EditField()->selectedText(), QStringLiteral("NewName"));
    QTest::keyClicks(Combo->EditField(), "Dan");
    Click(IDOK);
    ASSERT_TRUE(People->IsEnded());
    ASSERT_EQ(Settings.PersonCount, 3);
    EXPECT_EQ(Settings.Persons[2].Name, "Dan");
}

TEST_F(PeopleDialogTest, OkAfterOnlyChangingTheSelectionSavesOnlyTheSelectedPerson)
{
    AddPerson("Ann", AnnBirth);
    AddPerson("Bob", BobBirth);
    Open();
    ChooseEntry(1);
    Click(IDOK);
    EXPECT_EQ(Settings.SelectedPerson, 1);
    // The whole file is compared, so a Person line or another setting written without need would
    // fail the test.
    EXPECT_EQ(Ini(), "[Ondulor]\nSelectedPerson=1\n");
    EXPECT_EQ(Window->windowTitle().toStdString(), "Ondulor: Bob");
    // The open window's chart must move to Bob's birth date too, not just its title.
    EXPECT_EQ(Window->Position().BirthDate, BobBirth);
}

TEST_F(PeopleDialogTest, CancelAfterChangesLeavesSettingsAndFileAsTheyWere)
{
    AddPerson("Ann", AnnBirth, "Ann's chart");
    AddPerson("Bob", BobBirth);
    const std::string original = "[Ondulor]\nSelectedPerson=0\n";
    // The file is written before the dialog opens and must read the same to the last character
    // after Cancel.
    Folder.WriteFile("Ondulor.ini", original);
    const std::array<PersonRecord, MaxPersons> before = Settings.Persons;
    Open();
    // Adds a person, renames it, lets the change of entry store that name, and removes Ann, so
    // Cancel has an addition, an edit and a removal to discard.
    Click(PeopleDialog::AddButton);
    TypeName("Zed");
    ChooseEntry(0);
    Click(PeopleDialog::RemoveButton);
    Click(IDCANCEL);
    ASSERT_TRUE(People->IsEnded());
    EXPECT_EQ(People->result(), IDCANCEL);
    EXPECT_EQ(Settings.PersonCount, 2);
    EXPECT_EQ(Settings.Persons, before);
    EXPECT_EQ(Ini(), original);
}

TEST_F(PeopleDialogTest, EscapeCancelsToo)
{
    AddPerson("Ann", AnnBirth);
    Open();
    Click(PeopleDialog::AddButton);
    // The key is sent to the edit field inside the name box, so it also has to find its way from
    // there to the dialog.
    QTest::keyClick(Combo->EditField(), Qt::Key_Escape);
    EXPECT_TRUE(People->IsEnded());
    EXPECT_EQ(Settings.PersonCount, 1);
    EXPECT_EQ(Ini(), "");
}

TEST_F(PeopleDialogTest, ADoubleClickOnANameAcceptsItAsTheSelectedPerson)
{
    AddPerson("Ann", AnnBirth);
    AddPerson("Bob", BobBirth);
    Open();
    // The single click comes first, as it does from a real mouse, and makes Bob current; the
    // double click then accepts him as OK would.
    QTest::mouseClick(Combo->List()->viewport(), Qt::LeftButton, {}, ItemCentre(1));
    QTest::mouseDClick(Combo->List()->viewport(), Qt::LeftButton, {}, ItemCentre(1));
    ASSERT_TRUE(People->IsEnded());
    EXPECT_EQ(People->result(), IDOK);
    EXPECT_EQ(Settings.SelectedPerson, 1);
    EXPECT_EQ(Window->windowTitle().toStdString(), "Ondulor: Bob");
}

} // namespace
