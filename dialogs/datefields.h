#pragma once

// The three fields of a date that the People and View dialogs share: showing a
// DayNumber in them as plain numbers, and reading them back as a date the user
// typed, with the message both dialogs show when it is not a date. The check is
// the calendar's ValidDate, so a year below 100 is taken in the current century.
//
// It shows no message box itself: the dialog that reads the date does, with its
// own caption.

#include "model/calendar.h"

#include <optional>
#include <string>

class Dialog;

// The ids of a dialog's day, month and year fields.
struct DateFieldIds {
    int Day = 0;
    int Month = 0;
    int Year = 0;
};

// The DayNumber of the numbers typed, or 0 when they are no valid date. A field
// that held no number counts as 0; a number too large for the check is invalid.
DayNumber DateOfNumbers(std::optional<int> year, std::optional<int> month, std::optional<int> day, int currentYear);

// Shows date in the fields, or empties them for a date of 0.
void ShowDateFields(Dialog& dialog, const DateFieldIds& ids, DayNumber date);

// Reads the fields (at most eight characters each) as a date of the clock's
// century; 0 when they hold no valid date.
DayNumber ReadDateFields(const Dialog& dialog, const DateFieldIds& ids);

// The four lines of the date error, joined by carriage returns.
std::string DateErrorText();
