#pragma once

// The start-up of the charting program up to the creation of its main window:
// the shared state is reset, filled from the settings file, the wave table built,
// the message index cleared and the help and message file paths placed beside the
// program file.

#include "app/chartsettings.h"
#include "app/settingsfile.h"

#include <string>
#include <string_view>

class ProfileFile;

// The path of a file beside the program file, under its name, with extension in
// place of the program file's own: /opt/Ondulor/Ondulor gives /opt/Ondulor/Ondulor.hlp,
// D:\TOOLS\CHART.EXE gives D:\TOOLS\CHART.hlp. Only the file name's extension is
// replaced, so a dot in a folder name stays; a file name without one gets it added.
std::string SiblingFilePath(std::string_view programPath, std::string_view extension);

// The steps before the main window: the settings loaded from
// file, WaveTable built, every MessageIndex entry NoMessage, help unused with
// context 10, and the help (".hlp") and message (".dat") file paths.
void PrepareChartSettings(ChartSettings& settings, const ProfileFile& file, const std::string& programPath,
                          const ColourDisplayProbe& isColourDisplay);
