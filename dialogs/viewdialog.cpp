#include "dialogs/viewdialog.h"

#include "app/settingsfile.h"
#include "chart/mainwindow.h"
#include "dialogs/colourschemes.h"
#include "dialogs/datefields.h"
#include "dialogs/templates/viewtemplate.h"
#include "platform/messagebox.h"
#include "platform/systemclock.h"

#include <QWidget>

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

namespace {

// The initialiser is positional and follows the member order of DateFieldIds: day, month, year.
constexpr DateFieldIds GoToFields{ViewDialog::GoToDayField, ViewDialog::GoToMonthField, ViewDialog::GoToYearField};
constexpr int GoToFieldIds[] = {ViewDialog::GoToDayField, ViewDialog::GoToMonthField, ViewDialog::GoToYearField};

// At most this many characters of a go-to field are read.
constexpr std::size_t GoToFieldLength = 8;

} // namespace

// Turns the request into a step and clamps the sum once, so a page step near a limit stops at it:
// from 85 a page right gives 95, held to 90. A code not listed leaves a period within the limits
// as it is.
int PeriodAfterScroll(int current, unsigned code, int position)
{
    int step = 0;
    switch (code) {
    case SB_LINELEFT:
        step = -1;
        break;
    case SB_LINERIGHT:
        step = 1;
        break;
    case SB_PAGELEFT:
        step = -ViewDialog::PageStep;
        break;
    case SB_PAGERIGHT:
        step = ViewDialog::PageStep;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        // Makes the sum below equal to position, whatever current is.
        step = position - current;
        break;
    default:
        break;
    }
    return std::clamp(current + step, int{FewestDaysInView}, int{MostDaysInView});
}

ViewDialog::ViewDialog(MainWindow& mainWindow, ChartSettings& settings)
    : Dialog(ViewTemplate(), &mainWindow)
    , Main(&mainWindow)
    , Settings(settings)
{
    OnScroll(PeriodBar, [this](unsigned code, int position) { PeriodScroll(code, position); });
    OnClicked(IntuitionalBox, [this] { IntuitionalClicked(); });
    OnClicked(LegendBox, [this] { LegendClicked(); });
    for (const std::uint16_t lineType : {DisplayThinSolid, DisplayThickSolid, DisplayBroken})
        OnClicked(lineType, [this, lineType] { CurveStyleClicked(lineType); });
    // The chooser opens for the item the user picks, the one shown included,
    // and not while the wheel turns through the list.
    OnNotify(ColourList, CBN_SELENDOK, [this] { ColourChosen(); });
    // A reset button asks with the focus on it, as a click on it would leave it,
    // also when its letter pressed it; the focus is there again after the answer.
    OnClicked(ColourResetButton, [this] {
        SetFocus(ColourResetButton);
        ResetDisplayColours(*this, *Main, Settings, ColoursChanged);
    });
    OnClicked(MonoResetButton, [this] {
        SetFocus(MonoResetButton);
        ResetDisplayColoursToMono(*this, *Main, Settings, ColoursChanged);
    });
    OnClicked(TodayBox, [this] { TodayClicked(); });
    for (const int field : {GoToDayField, GoToMonthField, GoToYearField})
        OnNotify(field, EN_CHANGE, [this] { GoToFieldChanged(); });
    OnClicked(IDOK, [this] { Accept(); });
    OnClicked(IDCANCEL, [this] { Cancel(); });
}

void ViewDialog::SetupWindow()
{
    ChartSettings& settings = Settings;
    DateChanged = false;
    ColoursChanged = false;
    ViewChanged = false;
    SavedCycleCount = settings.CycleCount;
    SavedDaysInView = settings.DaysInView;
    SavedLegend = settings.DisplayLegend;
    ShowPeriod();
    CheckDlgButton(IntuitionalBox, std::max(0, settings.CycleCount - CyclesWithoutIntuitional));
    CheckDlgButton(LegendBox, settings.DisplayLegend ? BST_CHECKED : BST_UNCHECKED);
    for (const std::string_view name : DisplayColourNames)
        AddString(ColourList, name);
    SavedColours = settings.DisplayColours;
    SetCurSel(ColourList, 0);
    SavedPenWidth = settings.DisplayPenWidth;
    SavedLineType = settings.DisplayLineType;
    CheckRadioButton(DisplayThinSolid, DisplayBroken, settings.DisplayLineType);
    SetScrollRange(PeriodBar, FewestDaysInView, MostDaysInView);
    SetScrollPos(PeriodBar, settings.DaysInView);
}

void ViewDialog::ShowPeriod()
{
    const std::string days = std::to_string(Settings.DaysInView) + " days";
    SetDlgItemText(PeriodText, days);
    // The bar is described by the text beside it, which a screen reader says with it.
    if (QWidget* bar = GetDlgItem(PeriodBar))
        bar->setAccessibleDescription(QString::fromStdString(days));
}

void ViewDialog::PeriodScroll(unsigned code, int position)
{
    ChartSettings& settings = Settings;
    const int current = settings.DaysInView;
    const int days = PeriodAfterScroll(current, code, position);
    settings.DaysInView = static_cast<std::int16_t>(days);
    ShowPeriod();
    SetScrollPos(PeriodBar, days);
    if (days != current) {
        // The chart follows the thumb while it is dragged.
        ViewChanged = true;
        ApplyDisplaySettings(*Main, Settings, LegendRebuild::No);
    }
}

void ViewDialog::IntuitionalClicked()
{
    Settings.CycleCount =
        IsDlgButtonChecked(IntuitionalBox) == BST_CHECKED ? CyclesWithIntuitional : CyclesWithoutIntuitional;
    ViewChanged = true;
    // The legend gains or loses a line, so it is made afresh.
    ApplyDisplaySettings(*Main, Settings, LegendRebuild::Yes);
}

void ViewDialog::LegendClicked()
{
    Settings.DisplayLegend = IsDlgButtonChecked(LegendBox) == BST_CHECKED;
    ViewChanged = true;
    ApplyDisplaySettings(*Main, Settings, LegendRebuild::Yes);
}

void ViewDialog::CurveStyleClicked(std::uint16_t lineType)
{
    ChartSettings& settings = Settings;
    settings.DisplayPenWidth = lineType == DisplayThickSolid ? ThickPenWidth : ThinPenWidth;
    settings.DisplayLineType = lineType;
    ColoursChanged = true;
    ApplyDisplaySettings(*Main, Settings, LegendRebuild::No);
}

void ViewDialog::ColourChosen()
{
    const int item = GetCurSel(ColourList);
    if (item < 0 || item >= DisplayColourCount)
        return;
    ChartSettings& settings = Settings;
    if (ChooseColour(settings.DisplayColours[item + 1], settings.DisplayColours.Values(), this, ColoursChanged))
        ApplyDisplaySettings(*Main, Settings, LegendRebuild::No);
}

void ViewDialog::TodayClicked()
{
    DateChanged = true;
    if (IsDlgButtonChecked(TodayBox) != BST_CHECKED)
        return; // unticking leaves the date in the fields
    const LocalDate today = GetLocalDate();
    // Writing the fields can raise EN_CHANGE as typing does; without this guard GoToFieldChanged
    // would untick Today while its date is being filled in.
    FillingDate = true;
    SetDlgItemInt(GoToYearField, today.Year);
    SetDlgItemInt(GoToMonthField, today.Month);
    SetDlgItemInt(GoToDayField, today.Day);
    FillingDate = false;
}

void ViewDialog::GoToFieldChanged()
{
    if (FillingDate)
        return;
    DateChanged = true;
    // The user's typing replaces the date that Today filled in, so the tick no longer holds.
    CheckDlgButton(TodayBox, BST_UNCHECKED);
}

bool ViewDialog::GoToFieldsEmpty() const
{
    return std::all_of(std::begin(GoToFieldIds), std::end(GoToFieldIds), [this](int id) {
        return GetDlgItemText(id, GoToFieldLength).find_first_not_of(' ') == std::string::npos;
    });
}

// The error is shown here, so on 0 Accept need only stop.
DayNumber ViewDialog::ReadGoToDate()
{
    const DayNumber date = ReadDateFields(*this, GoToFields);
    if (date == 0) {
        MessageBeep(MB_ICONSTOP);
        MessageBox(this, DateErrorText(), "Error in Date", MB_OK | MB_ICONSTOP);
    }
    return date;
}

void ViewDialog::Accept()
{
    ChartSettings& settings = Settings;
    DayNumber goTo = 0;
    // Go-to fields typed in and emptied again hold no date to go to.
    if (DateChanged && GoToFieldsEmpty())
        DateChanged = false;
    if (DateChanged) {
        goTo = ReadGoToDate();
        if (goTo == 0)
            return;
        // The birth date itself may be shown; no day before it has a chart.
        if (settings.PersonCount > 0 && goTo < Main->Position().BirthDate) {
            MessageBeep(MB_ICONSTOP);
            MessageBox(this,
                       "You have specified a date before " + Main->PersonName() +
                           "'s date of birth. Please choose a later date.",
                       "Error in Date", MB_OK | MB_ICONSTOP);
            return;
        }
    }
    SettingsGroups groups = 0;
    if (ColoursChanged)
        groups |= GroupDisplayColours;
    if (ViewChanged)
        groups |= GroupDaysInView | GroupDisplayLegend | GroupShowIntuitional;
    if (groups != 0)
        SaveSettings(groups, settings);
    if (DateChanged) {
        // The main window puts the day a quarter of the view from the left edge,
        // not before the birth date, moves its scroll bar and tells the
        // interpretation window.
        Main->ShowDay(goTo);
    } else if (ViewChanged) {
        Main->TellInterpretation();
    }
    EndDialog(IDOK);
}

void ViewDialog::Cancel()
{
    ChartSettings& settings = Settings;
    if (ColoursChanged) {
        settings.DisplayColours = SavedColours;
        settings.DisplayPenWidth = SavedPenWidth;
        settings.DisplayLineType = SavedLineType;
    }
    if (ViewChanged) {
        settings.CycleCount = SavedCycleCount;
        settings.DisplayLegend = SavedLegend;
        settings.DaysInView = SavedDaysInView;
    }
    if (ColoursChanged || ViewChanged)
        ApplyDisplaySettings(*Main, Settings, LegendRebuild::Yes);
    EndDialog(IDCANCEL);
}
