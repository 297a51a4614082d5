#include "dialogs/colourschemes.h"

#include "app/chartsettings.h"
#include "app/settingsfile.h"
#include "chart/legendwindow.h"
#include "chart/mainwindow.h"
#include "dialogs/resetdialog.h"
#include "platform/dialog/choosecolor.h"
#include "platform/dialog/dialog.h"
#include "platform/messagebox.h"

#include <algorithm>

namespace {

constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF Black = RGB(0, 0, 0);

std::string Question(std::string_view statement, std::string_view ask)
{
    std::string text(statement);
    text += "\r\n\r\n";
    text += ask;
    return text;
}

constexpr std::string_view AskDisplay = "Do you want to reset the display colours?";
constexpr std::string_view AskPrint = "Do you want to reset the print colours?";

} // namespace

bool ChooseColour(COLORREF& colour, std::span<const COLORREF> scheme, QWidget* asking, bool& coloursChanged)
{
    COLORREF chosen = colour;
    if (!ChooseColor(asking, chosen, scheme))
        return false;
    colour = chosen;
    coloursChanged = true;
    return true;
}

bool ConfirmColourReset(ChartSettings& settings, ResetWarning warning, std::string_view question, QWidget* asking)
{
    const bool ask = warning == ResetWarning::Display ? settings.DisplayResetWarning : settings.PrintResetWarning;
    if (!ask)
        return true;
    MessageBeep(MB_ICONEXCLAMATION);
    ResetDialog dialog(asking, settings, std::string(question), warning);
    return dialog.Execute() == IDYES;
}

std::string DisplayColourResetQuestion()
{
    return Question("This will reset your display to the default colours, causing any existing colour scheme to be "
                    "lost.",
                    AskDisplay);
}

std::string DisplayMonoResetQuestion()
{
    return Question("This will reset your display to use the default monochrome colour scheme, causing any existing "
                    "colour scheme to be lost.",
                    AskDisplay);
}

std::string PrintFromScreenResetQuestion()
{
    return Question("This will change your print colours so that they are the same as your current display colours. "
                    "This will cause any existing colour scheme to be lost.",
                    AskPrint);
}

std::string PrintMonoResetQuestion()
{
    return Question("This will change your print colours to the default monochrome colour scheme, causing any "
                    "existing colour scheme to be lost.",
                    AskPrint);
}

bool ResetDisplayColours(Dialog& viewDialog, MainWindow& mainWindow, ChartSettings& settings, bool& coloursChanged)
{
    if (!ConfirmColourReset(settings, ResetWarning::Display, DisplayColourResetQuestion(), &viewDialog))
        return false;
    settings.DisplayColours = DefaultColourScheme;
    coloursChanged = true;
    ApplyDisplaySettings(mainWindow, settings, LegendRebuild::No);
    return true;
}

bool ResetDisplayColoursToMono(Dialog& viewDialog, MainWindow& mainWindow, ChartSettings& settings,
                               bool& coloursChanged)
{
    if (!ConfirmColourReset(settings, ResetWarning::Display, DisplayMonoResetQuestion(), &viewDialog))
        return false;
    std::copy_n(DefaultMonoScheme.begin(), DisplayColourCount, settings.DisplayColours.begin());
    // A black icon background would hide the icon's black curves.
    settings.DisplayColours[DisplayColour::IconBackground] = White;
    // Without colours the curves are told apart by their dash patterns.
    viewDialog.CheckRadioButton(DisplayThinSolid, DisplayBroken, DisplayBroken);
    settings.DisplayPenWidth = ThinPenWidth;
    settings.DisplayLineType = DisplayBroken;
    coloursChanged = true;
    ApplyDisplaySettings(mainWindow, settings, LegendRebuild::No);
    return true;
}

bool ResetPrintColoursFromScreen(Dialog& printDialog, ChartSettings& settings, PrintColourScheme& printColours,
                                 bool& coloursChanged)
{
    if (!ConfirmColourReset(settings, ResetWarning::Print, PrintFromScreenResetQuestion(), &printDialog))
        return false;
    // Slot for slot: the curves, the background, the text and the gridlines
    // are the same on both; the screen's legend and icon backgrounds have no
    // place on paper: the title and legend stand on white, the texts take the
    // chart's text colour.
    std::copy_n(settings.DisplayColours.begin(), DisplayColourCount, printColours.begin());
    printColours[PrintColour::TitleBackground] = White;
    printColours[PrintColour::TitleText] = printColours[PrintColour::ChartText];
    printColours[PrintColour::InterpretationText] = printColours[PrintColour::ChartText];
    printColours[PrintColour::Border] = Black;
    coloursChanged = true;
    return true;
}

bool ResetPrintColoursToMono(Dialog& printDialog, ChartSettings& settings, PrintColourScheme& printColours,
                             bool& coloursChanged)
{
    if (!ConfirmColourReset(settings, ResetWarning::Print, PrintMonoResetQuestion(), &printDialog))
        return false;
    printColours = DefaultMonoScheme;
    // The print dialog's curve buttons are not numbered in a row, so each is set on its own.
    printDialog.CheckDlgButton(PrintBroken, BST_CHECKED);
    printDialog.CheckDlgButton(PrintThickSolid, BST_UNCHECKED);
    printDialog.CheckDlgButton(PrintThinSolid, BST_UNCHECKED);
    coloursChanged = true;
    return true;
}

void ApplyDisplaySettings(MainWindow& mainWindow, ChartSettings& settings, LegendRebuild rebuild)
{
    // The main, legend and interpretation windows all erase with this brush.
    settings.BackgroundBrush = CreateSolidBrush(settings.DisplayColours[DisplayColour::Background]);
    UpdateCurveStyles(settings);
    if (LegendWindow* legend = mainWindow.Legend()) {
        if (rebuild == LegendRebuild::Yes) {
            // Closing the legend would record that the user switched it off; the
            // program is closing it only to open it again at its new size.
            const bool legendWanted = settings.DisplayLegend;
            settings.ShuttingDown = true;
            legend->close();
            settings.DisplayLegend = legendWanted;
            settings.ShuttingDown = false;
        } else {
            legend->update();
        }
    }
    mainWindow.update();
}
