#include "installer/installlog.h"

#include "platform/dos/dosdatetime.h"
#include "platform/dos/dosdrives.h"
#include "platform/dos/fatalioerror.h"
#include "tests/installer/installerfixture.h"

#include "platform/nocase.h"

#include <cerrno>
#include <functional>
#include <sys/stat.h>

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

// Whatever already bears the log's name is replaced by a new, real file: the log
// never writes through a link into another file, nor waits on a pipe.
TEST_F(InstallLogTest, TheLogNeverFollowsALinkNorOpensAPipe)
{
    namespace fs = std::filesystem;
    TempFolder outside;
    const std::string started = "Started installation on 2026/3/5 at 9:7:3\r\n";
    const struct {
        const char* Name;
        std::function<void()> Make;
        std::function<void()> Check;
    } cases[] = {
        {"a dangling link out of the drive", [&] { fs::create_symlink(outside / "made.log", Home / "Install.LOG"); },
         [&] { EXPECT_FALSE(fs::exists(fs::symlink_status(outside / "made.log"))); }},
        {"a link to a file out of the drive",
         [&] {
             outside.WriteFile("kept.txt", "kept");
             fs::create_symlink(outside / "kept.txt", Home / "Install.LOG");
         },
         [&] { EXPECT_EQ(outside.ReadFile("kept.txt"), "kept"); }},
        {"a link to a file on the drive",
         [&] {
             Home.WriteFile("notes.txt", "notes");
             fs::create_symlink(Home / "notes.txt", Home / "install.log");
         },
         [&] { EXPECT_EQ(Home.ReadFile("notes.txt"), "notes"); }},
        {"a second name of a file",
         [&] {
             Home.WriteFile("letter.txt", "letter");
             fs::create_hard_link(Home / "letter.txt", Home / "INSTALL.LOG");
         },
         [&] { EXPECT_EQ(Home.ReadFile("letter.txt"), "letter"); }},
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo((Home / "Install.LOG").c_str(), 0600), 0); }, [] {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const auto& entry : fs::directory_iterator(Home.Path()))
            fs::remove(entry.path());
        c.Make();
        OpenLog();
        State.InstallLog.Close();
        c.Check();
        std::string logName;
        for (const auto& entry : fs::directory_iterator(Home.Path()))
            if (EqualNoCase(entry.path().filename().string(), "Install.LOG"))
                logName = entry.path().filename().string();
        ASSERT_FALSE(logName.empty());
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Home / logName)));
        EXPECT_EQ(fs::hard_link_count(Home / logName), 1u);
        EXPECT_EQ(Home.ReadFile(logName), started);
    }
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
