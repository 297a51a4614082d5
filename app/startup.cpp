/*
 * Derives the help and message paths from the program's own path and brings one shared
 * ChartSettings to its starting state, setting some fields before the settings file is loaded and
 * others after it.
 */
#include "app/startup.h"

#include "model/wavetable.h"
#include "platform/privateprofile.h"

std::string SiblingFilePath(std::string_view programPath, std::string_view extension)
{
    // The file name starts after the last folder separator of either kind.
    const auto separator = programPath.find_last_of("/\\:");
    const std::size_t nameStart = separator == std::string_view::npos ? 0 : separator + 1;
    const auto dot = programPath.rfind('.');
    // A dot that opens the file name does not count as an extension: for /opt/.chart both dot and
    // nameStart are 5, so .hlp is added and gives /opt/.chart.hlp.
    const bool hasExtension = dot != std::string_view::npos && dot > nameStart;
    return std::string(programPath.substr(0, hasExtension ? dot : programPath.size())) + std::string(extension);
}

void PrepareChartSettings(ChartSettings& settings, const ProfileFile& file, const std::string& programPath,
                          const ColourDisplayProbe& isColourDisplay)
{
    settings.TimerId = 0;
    settings.PrinterSetupData.clear();
    settings.ShuttingDown = false;

    LoadSettings(settings, file, isColourDisplay);
    BuildWaveTable(settings.WaveTable);

    settings.MessageIndex.fill(MessageIndexEntry{});
    settings.MessageIndexLoaded = false;

    settings.HelpUsed = false;
    settings.HelpContext = MainHelpContext;

    settings.HelpFilePath = SiblingFilePath(programPath, ".hlp");
    settings.MessageFilePath = SiblingFilePath(programPath, ".dat");
}
