#pragma once

// The Print dialog, where every printout begins: it names the printer that will
// be used and lets the user choose the chart title, what to print, the chart
// format, the four page margins and their unit, the printed curve style and the
// eleven print colours, and opens the printer driver's own setup dialog.
//
// All editing happens on working copies held here. Only Print copies them into
// ChartSettings (and the title into the selected person) and saves the groups
// of keys that changed; Cancel throws everything away, the setup block made by
// Setup printer included. It does not print: the main window starts the job
// when the dialog ends with 1. The margin arithmetic is printmargins.h's.

#include "app/chartsettings.h"
#include "platform/dialog/dialog.h"
#include "printing/printmargins.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class QWidget;
struct ChartSettings;

class PrintDialog final : public Dialog {
public:
    // The ids of the controls the dialog addresses; its template places them.
    // The radio buttons of what to print, the chart format and the curve style
    // are the stored values of those options (PrintChartOnly .. PrintBroken).
    static constexpr int TitleBox = 101;
    static constexpr int ScreenResetButton = 105;
    static constexpr int MonoResetButton = 109;
    static constexpr int ColourList = 111;
    static constexpr int ChartFormatFrame = 113;
    static constexpr int PrinterText = 114;
    static constexpr int SetupPrinterButton = 115;
    static constexpr int LeftMarginBox = 116; // then right, top and bottom
    static constexpr int InchesButton = 125;
    static constexpr int CentimetresButton = 126;
    static constexpr int PaperSizeField = 129;
    static constexpr int DefaultMarginsBox = 130;

    // The edit box of a margin: LeftMarginBox and the three after it.
    static constexpr int MarginBox(int side) { return LeftMarginBox + side; }

    PrintDialog(QWidget* parent, ChartSettings& settings);

protected:
    void SetupWindow() override;

private:
    void EnableChartFormat(bool on);
    PageMeasures Page() const;
    MarginUnits ShownUnits() const;
    void ShowMargins();
    void MarginBoxEdited(int side);
    bool ReadEditedMargins();
    void SwitchUnits(MarginUnits units);
    void DefaultMarginsClicked();
    void ShowPaperSize(MarginUnits units);
    bool CheckMarginsFit();
    void SetupPrinter();
    void ColourChosen();
    void Print();
    void Cancel();
    void Error(const std::string& text);

    bool TitleEdited = false;
    MarginUnits Units = MarginUnits::Inches; // the unit the margins are shown in
    ChartSettings& Settings;
    bool MarginsEdited = false;
    bool UnitsChanged = false;
    bool CustomMargins = false;
    bool Updating = false;
    bool ColoursChanged = false;
    std::array<bool, MarginSideCount> MarginTextEdited{};
    // The driver's setup block made by Setup printer in this dialog; empty for none.
    std::vector<std::uint8_t> DialogSetupData;
    std::array<std::int32_t, MarginSideCount> WorkMargins{};
    PrintColourScheme WorkColours{};
};

// The title a person's chart is printed under when the dialog opens: the
// person's own chart title, or "Ondulor biorhythms for " and the name when that
// fits 40 characters, or else the name alone.
std::string InitialPrintTitle(const PersonRecord& person);
