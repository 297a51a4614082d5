#pragma once

// The People dialog: adds, removes, renames and re-dates the people of the names
// database and chooses the selected person. It works on a copy of the database;
// only OK writes the copy back into ChartSettings, saves it and makes the main
// window show the selected person. Cancel drops the copy.
//
// The entry shown is Current. Only the user's own typing counts as an edit: each
// change the dialog makes to a field itself is followed by clearing the edit
// flags. Names are UTF-8 and at most MaxNameLength characters. It does not edit
// chart titles (the print dialog does) and keeps each entry's title with its
// person.

#include "app/chartsettings.h"
#include "platform/dialog/dialog.h"

#include <array>
#include <cstdint>
#include <string>

class MainWindow;
struct ChartSettings;

class PeopleDialog final : public Dialog {
public:
    // The ids of the dialog's controls.
    static constexpr int NameBox = 105;
    static constexpr int DayField = 106;
    static constexpr int MonthField = 107;
    static constexpr int YearField = 108;
    static constexpr int AddButton = 114;
    static constexpr int RemoveButton = 104;

    PeopleDialog(MainWindow& mainWindow, ChartSettings& settings);

protected:
    void SetupWindow() override;

private:
    enum class DateCheck { Skip, Validate };

    void ShowBirthDate();
    DayNumber ReadBirthDate();
    bool CommitEdits(DateCheck check);
    bool AddPerson();
    void SelectionChanged();
    void Accept();
    void RemovePerson();
    void ClearEdits();
    void SelectCurrent();

    MainWindow* Main = nullptr;
    ChartSettings& Settings;
    std::int16_t PersonCount = 0;
    std::array<PersonRecord, MaxPersons> Persons{};
    std::int16_t Current = 0;
    bool Modified = false;
    bool NameEdited = false;
    bool DateEdited = false;
    // The name as the user last typed it. Choosing another entry in the list puts
    // that entry's name into the name box before the change is reported, so the
    // typed name is kept here to be committed to the entry it was typed for.
    std::string TypedName;
};
