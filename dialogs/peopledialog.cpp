/*
 * Keeps people in two places that must stay in step, as records in Persons and as strings in the
 * name box, with Current as the index into both. Notifications from the controls either set the
 * edit flags or start an action. Typing still pending belongs to Current, so CommitEdits stores it
 * before another entry is shown or OK is carried out. Adding and removing change the array and the
 * list together, then reselect, show the date and clear the flags.
 */
#include "dialogs/peopledialog.h"

#include "app/settingsfile.h"
#include "chart/mainwindow.h"
#include "dialogs/datefields.h"
#include "dialogs/templates/peopletemplate.h"
#include "platform/messagebox.h"

#include <algorithm>

namespace {

constexpr const char* DefaultName = "NewName";

} // namespace

PeopleDialog::PeopleDialog(MainWindow& mainWindow, ChartSettings& settings)
    : Dialog(PeopleTemplate(), &mainWindow)
    , Main(&mainWindow)
    , Settings(settings)
{
    OnNotify(NameBox, CBN_SELCHANGE, [this] { SelectionChanged(); });
    // The text is captured at each keystroke because by the time CBN_SELCHANGE arrives the box may
    // already show another entry's name.
    OnNotify(NameBox, CBN_EDITCHANGE, [this] {
        NameEdited = true;
        TypedName = GetDlgItemText(NameBox, MaxNameLength);
    });
    OnNotify(NameBox, CBN_DBLCLK, [this] { Accept(); });
    for (const int field : {DayField, MonthField, YearField})
        OnNotify(field, EN_CHANGE, [this] { DateEdited = true; });
    OnClicked(AddButton, [this] { AddPerson(); });
    OnClicked(RemoveButton, [this] { RemovePerson(); });
    OnClicked(IDOK, [this] { Accept(); });
}

void PeopleDialog::SetupWindow()
{
    const ChartSettings& settings = Settings;
    // The count is held to the array's size, so a stored value outside 0..MaxPersons cannot index
    // past Persons.
    PersonCount = std::clamp<std::int16_t>(settings.PersonCount, 0, MaxPersons);
    for (int i = 0; i < PersonCount; ++i) {
        Persons[static_cast<std::size_t>(i)] = settings.Persons[static_cast<std::size_t>(i)];
        AddString(NameBox, Persons[static_cast<std::size_t>(i)].Name);
    }
    LimitText(NameBox, MaxNameLength);
    // With 3 people a stored selection of 7 becomes 2. An empty database is handled apart, since
    // its upper bound of -1 would lie below the lower one.
    Current = PersonCount > 0 ? std::clamp<std::int16_t>(settings.SelectedPerson, 0, PersonCount - 1) : 0;
    if (PersonCount > 0) {
        SelectCurrent();
        ShowBirthDate();
    }
    // This comes last because filling the date fields can fire EN_CHANGE and set DateEdited.
    Modified = false;
    ClearEdits();
}

void PeopleDialog::ClearEdits()
{
    NameEdited = false;
    DateEdited = false;
    TypedName.clear();
}

void PeopleDialog::SelectCurrent()
{
    SetCurSel(NameBox, PersonCount > 0 ? Current : -1);
}

void PeopleDialog::ShowBirthDate()
{
    const DayNumber birth = PersonCount > 0 ? Persons[static_cast<std::size_t>(Current)].BirthDate : 0;
    ShowDateFields(*this, {DayField, MonthField, YearField}, birth);
}

DayNumber PeopleDialog::ReadBirthDate()
{
    const DayNumber birth = ReadDateFields(*this, {DayField, MonthField, YearField});
    if (birth == 0) {
        MessageBeep(MB_ICONSTOP);
        MessageBox(this, DateErrorText(), "Error in Date of Birth", MB_OK | MB_ICONSTOP);
    }
    return birth;
}

// Stores pending typing in the entry at Current and gives false when the date is invalid, or when
// adding to an empty database fails. Skip ignores a typed date.
bool PeopleDialog::CommitEdits(DateCheck check)
{
    if (NameEdited) {
        // A name typed into an empty database is a new person.
        if (PersonCount == 0)
            return AddPerson();
        PersonRecord& person = Persons[static_cast<std::size_t>(Current)];
        person.Name = TypedName;
        // A list string is replaced by deleting and reinserting it at the same index, which loses
        // the selection, so it is set again.
        DeleteString(NameBox, Current);
        InsertString(NameBox, Current, person.Name);
        SelectCurrent();
        Modified = true;
    }
    if (DateEdited && check == DateCheck::Validate) {
        const DayNumber birth = ReadBirthDate();
        if (birth == 0)
            return false; // the name stays applied
        Persons[static_cast<std::size_t>(Current)].BirthDate = birth;
        Modified = true;
    }
    return true;
}

bool PeopleDialog::AddPerson()
{
    if (PersonCount >= MaxPersons) {
        MessageBeep(MB_ICONSTOP);
        MessageBox(this,
                   "The names database is currently full. You must remove at least one name before you can add a "
                   "new one.",
                   "Database Full", MB_OK | MB_ICONSTOP);
        return false;
    }
    // A name or a date the user typed since the last commit is the new person's.
    if (!NameEdited)
        SetDlgItemText(NameBox, DefaultName);
    if (!DateEdited) {
        SetDlgItemText(YearField, "1992");
        SetDlgItemText(MonthField, "1");
        SetDlgItemText(DayField, "1");
    }
    // The date is checked before the array or the list is touched, so a refusal adds nobody.
    const DayNumber birth = ReadBirthDate();
    if (birth == 0)
        return false;
    const std::string name = NameEdited ? TypedName : GetDlgItemText(NameBox, MaxNameLength);
    Persons[static_cast<std::size_t>(PersonCount)] = PersonRecord{name, birth, ""};
    // The new person's index is the old count, so this must precede the increment.
    Current = PersonCount;
    ++PersonCount;
    AddString(NameBox, name);
    SelectCurrent();
    // The fields show the date as it is kept, with a two-digit year completed.
    ShowBirthDate();
    SetFocus(NameBox);
    ClearEdits();
    Modified = true;
    return true;
}

void PeopleDialog::SelectionChanged()
{
    // The choice is read first, because CommitEdits may reselect Current. If "Ann" is typed on
    // entry 0 and entry 2 is then chosen, entry 0 is renamed before Current becomes 2.
    const int chosen = GetCurSel(NameBox);
    // Choosing the entry already shown throws the pending typing away.
    if (chosen == Current)
        ClearEdits();
    if (CommitEdits(DateCheck::Validate) && chosen >= 0 && chosen < PersonCount) {
        Current = static_cast<std::int16_t>(chosen);
        SelectCurrent();
        ShowBirthDate();
        ClearEdits();
    } else {
        // The user stays on the entry whose date is wrong; the error has been shown.
        SelectCurrent();
    }
}

void PeopleDialog::Accept()
{
    // A wrong date leaves the dialog open and the settings untouched.
    if (!CommitEdits(DateCheck::Validate))
        return;
    ChartSettings& settings = Settings;
    settings.SelectedPerson = Current;
    if (Modified) {
        settings.PersonCount = PersonCount;
        for (int i = 0; i < PersonCount; ++i)
            settings.Persons[static_cast<std::size_t>(i)] = Persons[static_cast<std::size_t>(i)];
        // Slots past the count are blanked so that removed people do not linger in the settings.
        for (int i = PersonCount; i < MaxPersons; ++i)
            settings.Persons[static_cast<std::size_t>(i)] = PersonRecord{};
        SaveSettings(GroupPeople | GroupSelectedPerson, settings);
    } else {
        SaveSettings(GroupSelectedPerson, settings);
    }
    Main->ShowSelectedPerson(MainWindow::Repaint::Yes);
    EndDialog(IDOK);
}

void PeopleDialog::RemovePerson()
{
    if (PersonCount == 0)
        return;
    // The date is not validated, as a mistyped one must not stop its entry from being removed.
    CommitEdits(DateCheck::Skip);
    DeleteString(NameBox, Current);
    --PersonCount;
    Modified = true;
    // Each later person moves up with its name, birth date and chart title.
    for (int i = Current; i < PersonCount; ++i)
        Persons[static_cast<std::size_t>(i)] = std::move(Persons[static_cast<std::size_t>(i) + 1]);
    Persons[static_cast<std::size_t>(PersonCount)] = PersonRecord{};
    // Removing entry 2 of 0..3 moves entry 3 into its place and selects entry 1; removing entry 0
    // selects the person who moved up.
    Current = static_cast<std::int16_t>(std::max(0, Current - 1));
    SelectCurrent();
    ShowBirthDate();
    ClearEdits();
}
