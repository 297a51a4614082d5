#include "dialogs/datefields.h"

#include "platform/dialog/dialog.h"
#include "platform/systemclock.h"

#include <charconv>
#include <cstdint>
#include <string_view>

namespace {

// At most this many characters of each field are read.
constexpr std::size_t FieldLength = 8;

// A field's text as a decimal whole number, blanks around it allowed; none for
// anything else. Only digits count, so "-5" and "+5" are no numbers of a date.
std::optional<int> NumberOf(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (text.empty())
        return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.front() == '-')
        return std::nullopt;
    return value;
}

bool FitsCheck(int value)
{
    return value >= 0 && value <= 0xFFFF;
}

} // namespace

DayNumber DateOfNumbers(std::optional<int> year, std::optional<int> month, std::optional<int> day, int currentYear)
{
    const int y = year.value_or(0);
    const int m = month.value_or(0);
    const int d = day.value_or(0);
    // The check takes 16-bit numbers; anything larger must not wrap into a valid date.
    if (!FitsCheck(y) || !FitsCheck(m) || !FitsCheck(d) || !FitsCheck(currentYear))
        return 0;
    auto completed = static_cast<std::uint16_t>(y);
    if (!ValidDate(completed, static_cast<std::uint16_t>(m), static_cast<std::uint16_t>(d),
                   static_cast<std::uint16_t>(currentYear)))
        return 0;
    return DayNumberOf(completed, static_cast<std::uint16_t>(m), static_cast<std::uint16_t>(d));
}

void ShowDateFields(Dialog& dialog, const DateFieldIds& ids, DayNumber date)
{
    if (date == 0) {
        dialog.SetDlgItemText(ids.Year, "");
        dialog.SetDlgItemText(ids.Month, "");
        dialog.SetDlgItemText(ids.Day, "");
        return;
    }
    const CalendarDate shown = DateOfDayNumber(date);
    dialog.SetDlgItemInt(ids.Year, shown.Year);
    dialog.SetDlgItemInt(ids.Month, shown.Month);
    dialog.SetDlgItemInt(ids.Day, shown.Day);
}

DayNumber ReadDateFields(const Dialog& dialog, const DateFieldIds& ids)
{
    return DateOfNumbers(NumberOf(dialog.GetDlgItemText(ids.Year, FieldLength)),
                         NumberOf(dialog.GetDlgItemText(ids.Month, FieldLength)),
                         NumberOf(dialog.GetDlgItemText(ids.Day, FieldLength)), GetLocalDate().Year);
}

std::string DateErrorText()
{
    return "Please check the date you have specified.\r"
           "Day should be between 1 and 31 (depends on month).\r"
           "Month should be between 1 and 12.\r"
           "Year should be between 1800 and 2800.";
}
