/*
 * Checks how companion file paths are derived from the program's path, and what
 * PrepareChartSettings leaves in a settings object. Each preparation test loads a profile from its
 * own temporary folder, passes it in with a program path and a callback, then reads the settings
 * back. One starts from a used object, the other from a new one with no ini file.
 */
#include "app/startup.h"
#include "platform/privateprofile.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

namespace {

TEST(SiblingFilePath, ReplacesOnlyTheFileNamesExtension)
{
    struct Case {
        const char* Program;
        const char* Help;
    };
    // A dot in a folder name must not count: /opt/a.b/Ondulor has no extension, so .hlp is
    // appended, while /opt/a.b/Ondulor.bin loses its .bin.
    const Case cases[] = {
        {"D:\\TOOLS\\CHART.EXE", "D:\\TOOLS\\CHART.hlp"},
        {"/opt/ondulor/Ondulor", "/opt/ondulor/Ondulor.hlp"},
        {"/opt/a.b/Ondulor", "/opt/a.b/Ondulor.hlp"},
        {"/opt/a.b/Ondulor.bin", "/opt/a.b/Ondulor.hlp"},
        {"/home/u/.local/Ondulor", "/home/u/.local/Ondulor.hlp"},
        {"Ondulor", "Ondulor.hlp"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SiblingFilePath(c.Program, ".hlp"), c.Help) << c.Program;
}

TEST(PrepareChartSettings, ResetsTheRunStateAndFindsTheFilesBesideTheProgram)
{
    TempWindowsDirectory windir;
    windir.WriteFile("Ondulor.ini", "[Ondulor]\nDaysInView=45\nPerson0=Ann:720000\n");
    ChartSettings settings;
    // Leftovers as if from an earlier run, so that a field the preparation leaves alone fails its
    // check below.
    settings.MessageIndex[7] = {12, 34};
    settings.MessageIndexLoaded = true;
    settings.HelpContext = 400;
    settings.HelpUsed = true;
    settings.ShuttingDown = true;
    settings.TimerId = 1;
    settings.PrinterSetupData.assign(64, 1);

    PrepareChartSettings(settings, ProfileFile::Load(windir / "Ondulor.ini"), "/opt/a.b/Ondulor", [] { return true; });

    EXPECT_EQ(settings.DaysInView, 45);
    EXPECT_EQ(settings.PersonCount, 1);
    EXPECT_EQ(settings.WaveTable[250], 1000);
    for (const auto& entry : settings.MessageIndex)
        EXPECT_EQ(entry.Offset, NoMessage);
    EXPECT_FALSE(settings.MessageIndexLoaded);
    EXPECT_EQ(settings.HelpContext, 10);
    EXPECT_FALSE(settings.HelpUsed);
    EXPECT_FALSE(settings.ShuttingDown);
    EXPECT_EQ(settings.TimerId, 0);
    EXPECT_TRUE(settings.PrinterSetupData.empty());
    EXPECT_EQ(settings.HelpFilePath, "/opt/a.b/Ondulor.hlp");
    EXPECT_EQ(settings.MessageFilePath, "/opt/a.b/Ondulor.dat");
}

TEST(PrepareChartSettings, AnEmptyWindowsDirectoryStaysEmpty)
{
    TempWindowsDirectory windir;
    ChartSettings settings;
    PrepareChartSettings(settings, ProfileFile::Load(windir / "Ondulor.ini"), "/x/Ondulor", [] { return false; });
    EXPECT_EQ(settings.PersonCount, 0);
    EXPECT_EQ(settings.DisplayLineType, DisplayBroken);
    // No Ondulor.ini was written, so an empty listing shows that neither loading nor preparing
    // creates one.
    EXPECT_EQ(windir.Listing(), "");
}

} // namespace
