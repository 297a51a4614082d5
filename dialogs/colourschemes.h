#pragma once

// The two colour schemes of the program and the commands that change them: the
// names of the items of the screen and print schemes, choosing one colour with
// the colour chooser, the confirmation before a reset (ResetDialog), the four
// resets behind the "Use default colours" buttons of the View dialog and the
// "Reset colours" buttons of the Print dialog, and ApplyDisplaySettings, which
// makes a change of the screen settings visible at once.
//
// The schemes themselves live in ChartSettings; the built-in tables are those of
// app/colourdefaults.h. These operations do not save the schemes: the dialog
// whose OK commits them does. Only the "Disable this message in future" box of
// the confirmation saves at once, because it is not undone by Cancel.

#include "app/colourdefaults.h"
#include "platform/colorref.h"

#include <span>
#include <string>
#include <string_view>

class Dialog;
struct ChartSettings;
class MainWindow;
class QWidget;

// The item names as the colour lists show them, in slot order.
inline constexpr OneBasedArray<std::string_view, DisplayColourCount, DisplayColour> DisplayColourNames = {
    "Physical", "Emotional", "Intellectual", "Intuitional", "Background",
    "Text", "Legend background", "Gridlines", "Icon background",
};
inline constexpr OneBasedArray<std::string_view, PrintColourCount, PrintColour> PrintColourNames = {
    "Physical",
    "Emotional",
    "Intellectual",
    "Intuitional",
    "Chart background",
    "Chart text",
    "Title/legend background",
    "Gridlines",
    "Title text",
    "Interpretation text",
    "Border",
};

// Which scheme a reset belongs to, and so which warning asks before it.
enum class ResetWarning { Display, Print };

// Whether ApplyDisplaySettings closes the legend so that the next paint of the
// main window opens it afresh, sized for the curves now shown.
enum class LegendRebuild { No, Yes };

// Lets the user choose a new colour for one item. scheme holds the scheme's
// colours in slot order, which fill the chooser's custom slots.
// On OK stores the colour in colour, sets coloursChanged and gives true; on
// Cancel changes nothing and gives false.
bool ChooseColour(COLORREF& colour, std::span<const COLORREF> scheme, QWidget* asking, bool& coloursChanged);

// Asks the question in a ResetDialog over asking, unless the warning of that
// scheme is switched off; true for Yes (or when it did not need to ask).
bool ConfirmColourReset(ChartSettings& settings, ResetWarning warning, std::string_view question, QWidget* asking);

// The question of each reset, as the confirmation shows it.
std::string DisplayColourResetQuestion();
std::string DisplayMonoResetQuestion();
std::string PrintFromScreenResetQuestion();
std::string PrintMonoResetQuestion();

// The View dialog's "Colour" button: the screen colours go back to the default
// colour scheme; the curve style stays. True when the reset was made.
bool ResetDisplayColours(Dialog& viewDialog, MainWindow& mainWindow, ChartSettings& settings, bool& coloursChanged);
// The View dialog's "Mono" button: the monochrome scheme with a white icon
// background, and broken thin curves so that they can be told apart.
bool ResetDisplayColoursToMono(Dialog& viewDialog, MainWindow& mainWindow, ChartSettings& settings,
                               bool& coloursChanged);

// The Print dialog's "Screen" button, on its working copy of the print colours:
// the screen colours, but the title and interpretation texts in the screen's text
// colour, a white title and legend background and a black border.
bool ResetPrintColoursFromScreen(Dialog& printDialog, ChartSettings& settings, PrintColourScheme& printColours,
                                 bool& coloursChanged);
// The Print dialog's "Mono" button: the monochrome scheme and broken curves.
bool ResetPrintColoursToMono(Dialog& printDialog, ChartSettings& settings, PrintColourScheme& printColours,
                             bool& coloursChanged);

// Makes the screen settings of ChartSettings visible: the background brush, the
// screen pen styles, the legend (repainted, or closed to be rebuilt) and the
// main window.
void ApplyDisplaySettings(MainWindow& mainWindow, ChartSettings& settings, LegendRebuild rebuild);
