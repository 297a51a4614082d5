#include "printing/printdialog.h"

#include "app/settingsfile.h"
#include "dialogs/colourschemes.h"
#include "platform/messagebox.h"
#include "platform/utf8.h"
#include "printing/printeraccess.h"
#include "printing/printerstate.h"
#include "printing/printtemplate.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace {

constexpr std::string_view DefaultTitleStart = "Ondulor biorhythms for ";
// A margin box is read with up to this many characters.
constexpr std::size_t MarginTextLength = 256;

bool Across(int side)
{
    return side == LeftMargin || side == RightMargin;
}

PersonRecord* SelectedPersonRecord(ChartSettings& settings)
{
    if (settings.SelectedPerson < 0 || settings.SelectedPerson >= settings.PersonCount)
        return nullptr;
    return &settings.Persons[static_cast<std::size_t>(settings.SelectedPerson)];
}

// The first of the buttons ids that is on, or fallback when none is: how Print
// records a choice, the group's last button standing for "none of the others".
std::uint16_t ChosenButton(const Dialog& dialog, std::initializer_list<std::uint16_t> ids, std::uint16_t fallback)
{
    for (const std::uint16_t id : ids) {
        if (dialog.IsDlgButtonChecked(id) == BST_CHECKED)
            return id;
    }
    return fallback;
}

// Switches on the button of a stored choice, but only when the choice is one of
// the group's own ids: a stored value outside them leaves every button off
// rather than switching on a control of another group that shares the number.
void ShowChoice(Dialog& dialog, std::initializer_list<std::uint16_t> ids, std::uint16_t stored)
{
    for (const std::uint16_t id : ids) {
        if (id == stored)
            dialog.CheckDlgButton(id, BST_CHECKED);
    }
}

} // namespace

std::string InitialPrintTitle(const PersonRecord& person)
{
    std::string title = Utf8Prefix(person.ChartTitle, MaxTitleLength);
    if (!title.empty())
        return title;
    if (Utf8Length(DefaultTitleStart) + Utf8Length(person.Name) <= MaxTitleLength)
        return std::string(DefaultTitleStart) + person.Name;
    return Utf8Prefix(person.Name, MaxTitleLength);
}

PrintDialog::PrintDialog(QWidget* parent, ChartSettings& settings)
    : Dialog(PrintTemplate(), parent)
    , Settings(settings)
{
    OnNotify(TitleBox, EN_UPDATE, [this] { TitleEdited = true; });
    OnClicked(PrintChartOnly, [this] { EnableChartFormat(true); });
    OnClicked(PrintChartAndInterpretation, [this] { EnableChartFormat(true); });
    OnClicked(PrintInterpretationOnly, [this] { EnableChartFormat(false); });
    OnClicked(InchesButton, [this] { SwitchUnits(MarginUnits::Inches); });
    OnClicked(CentimetresButton, [this] { SwitchUnits(MarginUnits::Centimetres); });
    OnClicked(DefaultMarginsBox, [this] { DefaultMarginsClicked(); });
    for (int side = LeftMargin; side <= BottomMargin; ++side)
        OnNotify(MarginBox(side), EN_UPDATE, [this, side] { MarginBoxEdited(side); });
    OnNotify(ColourList, CBN_SELCHANGE, [this] { ColourChosen(); });
    // A reset button asks with the focus on it, as a click on it would leave it,
    // also when its letter pressed it; the focus is there again after the answer.
    OnClicked(ScreenResetButton, [this] {
        SetFocus(ScreenResetButton);
        ResetPrintColoursFromScreen(*this, Settings, WorkColours, ColoursChanged);
    });
    OnClicked(MonoResetButton, [this] {
        SetFocus(MonoResetButton);
        ResetPrintColoursToMono(*this, Settings, WorkColours, ColoursChanged);
    });
    OnClicked(SetupPrinterButton, [this] { SetupPrinter(); });
    OnClicked(IDOK, [this] { Print(); });
    OnClicked(IDCANCEL, [this] { Cancel(); });
}

void PrintDialog::SetupWindow()
{
    ChartSettings& settings = Settings;
    PrinterState& state = ThePrinterState();
    if (!OpenPrinter(PrinterContextKind::Information, this, settings, settings.PrinterSetupData)) {
        EndDialog(IDCANCEL);
        return;
    }
    DialogSetupData.clear();
    // Only the measurements are wanted; the context goes at once.
    DeleteDC(state.PrinterDC);
    SetDlgItemText(PrinterText, state.PrinterDescription);

    const PersonRecord* person = SelectedPersonRecord(settings);
    state.PrintTitle = person != nullptr ? InitialPrintTitle(*person) : std::string();
    LimitText(TitleBox, MaxTitleLength);
    SetDlgItemText(TitleBox, state.PrintTitle);

    ShowChoice(*this, {PrintChartOnly, PrintInterpretationOnly, PrintChartAndInterpretation}, settings.PrintOption);
    ShowChoice(*this, {PrintFullPage, PrintHalfPage, PrintQuarterPage}, settings.PrintSize);

    WorkColours = settings.PrintColours;
    for (const std::string_view name : PrintColourNames)
        AddString(ColourList, name);
    SetCurSel(ColourList, 0);

    ShowChoice(*this, {PrintThinSolid, PrintThickSolid, PrintBroken}, settings.PrintLineType);
    EnableChartFormat(settings.PrintOption != PrintInterpretationOnly);

    Units = settings.MarginUnits;
    const PageMeasures page = Page();
    for (int side = LeftMargin; side <= BottomMargin; ++side)
        WorkMargins[side] = settings.MarginsSet ? settings.Margins[side] : DefaultMargin(side, Units, page);
    CustomMargins = settings.MarginsSet;
    ShowMargins();
    ShowPaperSize(Units);
    Updating = true;
    if (!CustomMargins)
        CheckDlgButton(DefaultMarginsBox, BST_CHECKED);
    Updating = false;
    CheckDlgButton(Units == MarginUnits::Inches ? InchesButton : CentimetresButton, BST_CHECKED);

    MarginTextEdited = {};
    MarginsEdited = false;
    UnitsChanged = false;
    TitleEdited = false;
    ColoursChanged = false;
}

void PrintDialog::EnableChartFormat(bool on)
{
    for (const int id : {int{PrintFullPage}, int{PrintHalfPage}, int{PrintQuarterPage}, ChartFormatFrame})
        EnableWindow(id, on);
}

PageMeasures PrintDialog::Page() const
{
    return ThePrinterState();
}

MarginUnits PrintDialog::ShownUnits() const
{
    return IsDlgButtonChecked(InchesButton) == BST_CHECKED ? MarginUnits::Inches : MarginUnits::Centimetres;
}

void PrintDialog::ShowMargins()
{
    // Writing the texts notifies like typing; what that notification records is
    // undone, because the program's own texts are no edit of the user's.
    const bool custom = CustomMargins;
    for (int side = LeftMargin; side <= BottomMargin; ++side)
        SetDlgItemText(MarginBox(side), MarginText(WorkMargins[side]));
    MarginTextEdited = {};
    CustomMargins = custom;
    const bool updating = Updating;
    Updating = true;
    if (!CustomMargins)
        CheckDlgButton(DefaultMarginsBox, BST_CHECKED);
    Updating = updating;
}

void PrintDialog::MarginBoxEdited(int side)
{
    CheckDlgButton(DefaultMarginsBox, BST_UNCHECKED);
    CustomMargins = true;
    MarginTextEdited[side] = true;
}

bool PrintDialog::ReadEditedMargins()
{
    for (int side = LeftMargin; side <= BottomMargin; ++side) {
        if (!MarginTextEdited[side])
            continue;
        const std::string text = GetDlgItemText(MarginBox(side), MarginTextLength);
        // A text found wrong leaves the working margin as it was, so the value
        // that Setup printer may write back is the last one accepted.
        const std::optional<std::int32_t> margin = ParseMargin(text);
        if (!margin || *margin < 0 || *margin > MaxMargin) {
            Error("The " + std::string(MarginNames[side]) +
                  " margin setting is incorrect. It should be in the range 0 to 100.");
            return false;
        }
        WorkMargins[side] = *margin;
        MarginTextEdited[side] = false;
        MarginsEdited = true;
    }
    return true;
}

void PrintDialog::SwitchUnits(MarginUnits units)
{
    if (Updating || units == Units)
        return;
    Updating = true;
    if (ReadEditedMargins()) {
        for (std::int32_t& margin : WorkMargins)
            margin = ConvertMargin(margin, units);
        ShowMargins();
        Units = units;
        UnitsChanged = true;
        const bool toInches = units == MarginUnits::Inches;
        CheckDlgButton(InchesButton, toInches ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(CentimetresButton, toInches ? BST_UNCHECKED : BST_CHECKED);
        ShowPaperSize(units);
    }
    Updating = false;
}

void PrintDialog::DefaultMarginsClicked()
{
    if (Updating)
        return;
    if (IsDlgButtonChecked(DefaultMarginsBox) != BST_CHECKED) {
        CustomMargins = true;
        // Keeping the default values as typed margins is an edit to be saved.
        MarginsEdited = !Settings.MarginsSet;
        return;
    }
    const PageMeasures page = Page();
    const MarginUnits units = ShownUnits();
    for (int side = LeftMargin; side <= BottomMargin; ++side)
        WorkMargins[side] = DefaultMargin(side, units, page);
    CustomMargins = false;
    ShowMargins();
    MarginsEdited = false;
}

void PrintDialog::ShowPaperSize(MarginUnits units)
{
    SetDlgItemText(PaperSizeField, PaperSizeText(Page(), units));
}

bool PrintDialog::CheckMarginsFit()
{
    const PrinterState& state = ThePrinterState();
    const MarginUnits units = ShownUnits();
    std::array<std::int16_t, MarginSideCount> pixels{};
    for (int side = LeftMargin; side <= BottomMargin; ++side)
        pixels[side] =
            MarginToPixels(WorkMargins[side], units, Across(side) ? state.PixelsPerInchX : state.PixelsPerInchY);
    const std::string message = MarginsFitMessage(pixels, units, Page());
    if (message.empty())
        return true;
    Error(message);
    return false;
}

void PrintDialog::SetupPrinter()
{
    ChartSettings& settings = Settings;
    // A wrong margin is told, and the driver's dialog runs all the same.
    ReadEditedMargins();
    ReadDefaultPrinter();
    SetDlgItemText(PrinterText, ThePrinterState().PrinterDescription);
    if (!RunDriverSetup(this, settings, DialogSetupData, settings.PrinterSetupData))
        return;
    const MarginUnits units = ShownUnits();
    ShowPaperSize(units);
    if (!CustomMargins) {
        const PageMeasures page = Page();
        for (int side = LeftMargin; side <= BottomMargin; ++side)
            WorkMargins[side] = DefaultMargin(side, units, page);
    }
    ShowMargins();
    CheckMarginsFit();
}

void PrintDialog::ColourChosen()
{
    const int item = GetCurSel(ColourList);
    if (item < 0 || item >= PrintColourCount)
        return;
    ChooseColour(WorkColours[item + 1], WorkColours.Values(), this, ColoursChanged);
}

void PrintDialog::Print()
{
    if (!ReadEditedMargins() || !CheckMarginsFit())
        return;
    ChartSettings& settings = Settings;
    PrinterState& state = ThePrinterState();
    const std::array<std::int32_t, MarginSideCount> storedMargins = settings.Margins;
    settings.Margins = WorkMargins;

    SettingsGroups groups = GroupPrintSettings;
    if (MarginsEdited) {
        settings.MarginsSet = true;
        groups |= GroupMargins | GroupMarginUnits;
    } else if (!CustomMargins && settings.MarginsSet) {
        settings.MarginsSet = false;
        groups |= GroupDeleteMargins;
    }
    if (UnitsChanged) {
        settings.MarginUnits = ShownUnits();
        groups |= GroupMarginUnits;
    }
    // Margins kept as the user's own are written again whenever their counts
    // changed without a typed edit (a unit switch converts them; ticking and
    // unticking the default box puts the defaults in their place), so that the
    // file never pairs old counts with a new unit or keeps values no longer shown.
    if (settings.MarginsSet && (groups & GroupMargins) == 0 && (UnitsChanged || storedMargins != WorkMargins))
        groups |= GroupMargins;

    if (TitleEdited) {
        state.PrintTitle = GetDlgItemText(TitleBox, MaxTitleLength);
        if (PersonRecord* person = SelectedPersonRecord(settings)) {
            person->ChartTitle = state.PrintTitle;
            SavePerson(settings.SelectedPerson, settings);
        }
    }

    settings.PrintOption =
        ChosenButton(*this, {PrintChartOnly, PrintInterpretationOnly}, PrintChartAndInterpretation);
    settings.PrintSize = ChosenButton(*this, {PrintFullPage, PrintHalfPage}, PrintQuarterPage);
    settings.PrintLineType = ChosenButton(*this, {PrintThinSolid, PrintThickSolid}, PrintBroken);
    settings.PrintPenWidth = settings.PrintLineType == PrintThickSolid ? ThickPenWidth : ThinPenWidth;

    // The block made by Setup printer now belongs to the settings, for the rest
    // of the run.
    if (!DialogSetupData.empty())
        settings.PrinterSetupData = std::move(DialogSetupData);

    if (ColoursChanged) {
        settings.PrintColours = WorkColours;
        groups |= GroupPrintColours;
    }
    EndDialog(IDOK);
    SaveSettings(groups, settings);
}

void PrintDialog::Cancel()
{
    DialogSetupData.clear();
    EndDialog(IDCANCEL);
}

void PrintDialog::Error(const std::string& text)
{
    MessageBeep(MB_ICONSTOP);
    MessageBox(this, text, PrintErrorCaption, MB_OK | MB_ICONSTOP);
}
