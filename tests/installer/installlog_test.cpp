#include "installer/installlog.h"

#include "platform/dos/dosdatetime.h"
#include "platform/dos/dosdrives.h"
#include "platform/dos/fatalioerror.h"
#include "tests/installer/installerfixture.h"

#include <cerrno>

namespace {

using InstallLogTest = InstallerFixture;

TEST_F(InstallLogTest, TheFirstLineGivesTheStartWithoutLeadingZeros)
{
    EXPECT_EQ(StartedLine(), "Started installation on 2026/3/5 at 9:7:3");
    SetDosDateTimeForTesting(DosDateTime{1999, 12, 31, 23, 59, 0});
    EXPECT_EQ(StartedLine(), "Started installation on 1999/12/31 at 23:59:0");
}

TEST_F(InstallLogTest, TheLogIsARealFileInTheRootOfDriveC)
{
    Home.WriteFile("INSTALL.LOG", "an older log that is overwritten");
    OpenLog();
    State.InstallLog.Append("CheckInfFile");
    State.InstallLog.EndLine();
    EXPECT_EQ(Home.ReadFile("INSTALL.LOG"), "Started installation on 2026/3/5 at 9:7:3\r\nCheckInfFile\r\n")
        << "each part reaches the disk at once, in the file whatever its case";
}

TEST_F(InstallLogTest, AFailedInstallationLeavesTheLogAndASuccessfulOneDeletesIt)
{
    OpenLog();
    EndInstallLog(State, false);
    EXPECT_EQ(LogText(), "Started installation on 2026/3/5 at 9:7:3\r\nEnd of installation\r\n");
    EXPECT_FALSE(State.InstallLog.IsOpen());

    OpenLog();
    EndInstallLog(State, true);
    EXPECT_FALSE(LogText());
}

using InstallLogDeathTest = InstallLogTest;

TEST_F(InstallLogDeathTest, ALogThatCannotBeCreatedStopsTheInstaller)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Windows.WriteFile("win.ini", "[drives]\nC=" + (Home / "missing").string() + "\n");
    ReloadDosDrives(Disk / "install");
    EXPECT_EXIT(OpenLog(), testing::ExitedWithCode(FatalIoExitStatus),
                "Fatal input/output error " + std::to_string(ENOENT) + ": ");
}

TEST_F(InstallLogDeathTest, ALogThatCannotBeDeletedStopsTheInstaller)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    OpenLog();
    std::filesystem::remove(Home / "Install.LOG");
    EXPECT_EXIT(EndInstallLog(State, true), testing::ExitedWithCode(FatalIoExitStatus),
                "Fatal input/output error " + std::to_string(ENOENT) + ": ");
}

TEST_F(InstallLogDeathTest, WritingToAClosedLogStopsTheInstaller)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(State.InstallLog.AppendLine("CheckInfFile"), testing::ExitedWithCode(FatalIoExitStatus),
                "Fatal input/output error " + std::to_string(EBADF) + ": ");
}

} // namespace
