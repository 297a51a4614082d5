#pragma once

// The two ways the chart leaves the program besides the printer, both items of
// the main window's control menu before About:
//
// - Copy Chart (also Ctrl+C and Ctrl+Insert) puts the chart as the window shows it
//   on the clipboard, as a PNG image and as an SVG drawing (ChartPicture);
// - Export Critical Days asks in a save dialog for a calendar file and writes the
//   selected person's critical days of the next twelve months from the selected
//   day into it (CriticalDaysCalendar), replacing the file whole or not at all.
//
// Each tells assistive technology what it did. With an empty names database
// there is nothing to copy or export, and the items are greyed.

#include <cstdint>
#include <optional>
#include <string>

class ControlMenuButton;
class MainWindow;

// Commands of the control menu (their low four bits are free, as the menu's are).
inline constexpr unsigned CopyChartCommand = 32;
inline constexpr unsigned ExportCriticalDaysCommand = 48;

// Appends Copy Chart, Export Critical Days and a separator to the menu.
void AppendChartExportItems(ControlMenuButton& menu);

// Ctrl+C and Ctrl+Insert in the window copy the chart.
void InstallChartExportKeys(MainWindow& window);

// Carries out command when it is one of the two; false otherwise.
bool RunChartExportCommand(MainWindow& window, unsigned command);

// The help topic of the menu item with command, when it is one of the two.
std::optional<std::int32_t> ChartExportHelpContext(unsigned command);

void CopyChart(MainWindow& window);
void ExportCriticalDays(MainWindow& window);

// The file name offered for a person's critical days: "Ann Smith critical days.ics",
// with any "/" of the name made a "-".
std::string CriticalDaysFileName(const std::string& personName);
