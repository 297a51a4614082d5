#pragma once

// The View dialog: the number of days in view, the legend, the Intuitional
// curve, the curve style, the screen colours and a date to go to. Every change is
// applied to ChartSettings and to the screen at once, so the chart and the legend
// change behind the dialog. It keeps the values it found: Cancel puts them back,
// OK saves the groups that changed and goes to the date asked for.
//
// It does not keep a copy of the settings to edit; the live record is the one
// the windows draw from. The go-to date takes effect only on OK.

#include "app/chartsettings.h"
#include "platform/dialog/dialog.h"

#include <array>
#include <cstdint>

class MainWindow;
struct ChartSettings;

class ViewDialog final : public Dialog {
public:
    // The ids of the controls the dialog addresses; its template places them. The
    // curve style buttons are DisplayThinSolid, DisplayThickSolid and
    // DisplayBroken, the stored line types.
    static constexpr int LegendBox = 101;
    static constexpr int IntuitionalBox = 102;
    static constexpr int ColourList = 104;
    static constexpr int ColourResetButton = 105;
    static constexpr int MonoResetButton = 106;
    static constexpr int PeriodText = 109;
    static constexpr int PeriodBar = 111;
    static constexpr int GoToDayField = 117;
    static constexpr int GoToMonthField = 118;
    static constexpr int GoToYearField = 119;
    static constexpr int TodayBox = 125;

    // The step of a click into the period bar's shaft; the period's limits are
    // FewestDaysInView and MostDaysInView.
    static constexpr int PageStep = 10;

    ViewDialog(MainWindow& mainWindow, ChartSettings& settings);

protected:
    void SetupWindow() override;

private:
    void PeriodScroll(unsigned code, int position);
    void ShowPeriod();
    void IntuitionalClicked();
    void LegendClicked();
    void CurveStyleClicked(std::uint16_t lineType);
    void ColourChosen();
    void TodayClicked();
    void GoToFieldChanged();
    DayNumber ReadGoToDate();
    // True when every go-to field is empty or blank.
    bool GoToFieldsEmpty() const;
    void Accept();
    void Cancel();

    MainWindow* Main = nullptr;
    ChartSettings& Settings;
    std::int16_t SavedDaysInView = 0;
    std::int16_t SavedPenWidth = 0;
    std::uint16_t SavedLineType = 0;
    std::int16_t SavedCycleCount = 0;
    bool SavedLegend = false;
    DisplayColourScheme SavedColours{};
    bool DateChanged = false;
    bool ColoursChanged = false;
    bool ViewChanged = false;
    bool FillingDate = false;
};

// The new period for a scroll request of the period bar: one day for an arrow,
// ten for the shaft, the thumb's place for a drag, held to 7..90.
int PeriodAfterScroll(int current, unsigned code, int position);
