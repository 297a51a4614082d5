/*
 * Checks the installer's log as a real file in the folder that stands for drive C: its text, its
 * removal after a success, what becomes of an entry that already has its name, and how the process
 * ends when the log fails. The tests work on the fixture's State, whose InstallLog is opened,
 * written in parts and then ended by EndInstallLog. A failure of the log ends the process, so it
 * is provoked in a child process or a death test, and the exit status and the text on standard
 * error are compared.
 */
#include "installer/installlog.h"

#include "platform/dos/dosdatetime.h"
#include "platform/dos/dosdrives.h"
#include "platform/dos/fatalioerror.h"
#include "tests/installer/installerfixture.h"

#include "installer/installmessages.h"
#include "platform/nocase.h"
#include "tests/support/smallfilesystem.h"

#include <cerrno>
#include <functional>
#include <cstdio>
#include <cstring>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using InstallLogTest = InstallerFixture;

TEST_F(InstallLogTest, TheFirstLineGivesTheStartWithoutLeadingZeros)
{
    EXPECT_EQ(StartedLine(), "Started installation on 2026/3/5 at 9:7:3");
    Time.Set(DosDateTime{1999, 12, 31, 23, 59, 0});
    EXPECT_EQ(StartedLine(), "Started installation on 1999/12/31 at 23:59:0");
}

TEST_F(InstallLogTest, TheLogIsARealFileInTheRootOfDriveC)
{
    Home.WriteFile("INSTALL.LOG", "an older log that is overwritten");
    OpenLog();
    State.InstallLog.Append("CheckInfFile");
    State.InstallLog.EndLine();
    // The log is still open here, so text held back in a buffer until closing would be missing
    // from what is read.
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
             // Both names share one file, so emptying the old entry in place would also empty
             // letter.txt; the log has to take the name with a new file.
             Home.WriteFile("letter.txt", "letter");
             fs::create_hard_link(Home / "letter.txt", Home / "INSTALL.LOG");
         },
         [&] { EXPECT_EQ(Home.ReadFile("letter.txt"), "letter"); }},
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo((Home / "Install.LOG").c_str(), 0600), 0); }, [] {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts on an empty drive. Removing a link takes away the link alone, and the
        // files in outside stay between cases.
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
        // symlink_status looks at the entry itself; plain status would follow a link and accept
        // the regular file behind it.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Home / logName)));
        EXPECT_EQ(fs::hard_link_count(Home / logName), 1u);
        EXPECT_EQ(Home.ReadFile(logName), started);
    }
}

// What a piece of code does when it ends the process: its exit status and what it
// wrote to standard error, from a child process of its own.
struct ChildEnd {
    // Stays -1 when no pipe can be made, and becomes -1 when a signal ends the child, so neither
    // looks like an exit status.
    int Status = -1;
    std::string Errors;
};

// Runs code in a forked child whose standard error goes into a pipe, and collects that text and
// the exit status. The parent closes its own writing end first, as read would otherwise never see
// the end of the stream, and it reads to the end before waitpid, as a child that fills the pipe
// would block while the parent waits for it.
ChildEnd RunInChild(const std::function<void()>& code)
{
    int ends[2];
    if (::pipe(ends) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(ends[1], STDERR_FILENO);
        ::close(ends[0]);
        // Code that returns instead of ending the process gives status 0. _exit skips the exit
        // handlers and buffered output the child inherited from the test program.
        code();
        ::_exit(0);
    }
    ::close(ends[1]);
    ChildEnd end;
    char buffer[4096];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        end.Errors.append(buffer, static_cast<std::size_t>(n));
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    end.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return end;
}

// Makes the small file system over folder read-only.
void ReadOnly(const std::filesystem::path& folder)
{
    // A read-only view of it over itself: files open for writing below would keep
    // the file system itself from turning read-only.
    if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) != 0)
        std::fprintf(stderr, "cannot make %s read-only: %s\n", folder.c_str(), std::strerror(errno));
}

// A log that cannot be made, written or removed stops the installer, and the user
// is told so in a box, not only on a terminal nobody may be looking at.
TEST_F(InstallLogTest, AFatalErrorOfTheLogIsShownInABoxToo)
{
    // The box is answered in the child, which tells on standard error what it showed.
    Answerer.Set([](const MessageBoxCall& call) {
        std::fprintf(stderr, "box [%s] flags %u: %s\n", call.Caption.c_str(), call.Flags, call.Text.c_str());
        return IDOK;
    });
    // The reporter set here is not tied to the test's lifetime, so both ways out below clear it.
    ShowFatalIoErrorsInBoxes();
    const struct {
        const char* Name;
        int Error;
        std::function<void(InstallState&)> Fail;
    } cases[] = {
        {"a read-only drive C", EROFS,
         [this](InstallState& state) {
             ReadOnly(Home.Path());
             OpenInstallLog(state);
         }},
        {"a full drive C", ENOSPC,
         [this](InstallState& state) {
             FillFileSystem(Home.Path());
             OpenInstallLog(state);
         }},
        {"a log that cannot be removed", EROFS,
         [this](InstallState& state) {
             // The log is made while the folder can still be written, so the removal is the step
             // that fails.
             OpenInstallLog(state);
             ReadOnly(Home.Path());
             EndInstallLog(state, true);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Two processes are nested: the installer code ends the inner one, while the outer
        // function still runs on the small file system and can return a report of it.
        const auto run = RunOnSmallFileSystem(Home.Path(), "size=64k", [&] {
            const ChildEnd end = RunInChild([&] { c.Fail(State); });
            return "status " + std::to_string(end.Status) + "\n" + end.Errors;
        });
        if (!run.Report) {
            SetFatalIoErrorReporter({});
            GTEST_SKIP() << "no small file system of our own: " << run.NoRunReason;
        }
        const std::string fatal = FatalIoErrorText(c.Error);
        EXPECT_EQ(*run.Report, "status " + std::to_string(FatalIoExitStatus) + "\n" + fatal + "\n" +
                                   "box [Installation error] flags " + std::to_string(MB_ICONSTOP | MB_OK) + ": " +
                                   FatalIoErrorBoxText(c.Error) + "\n");
        EXPECT_NE(FatalIoErrorBoxText(c.Error).find(fatal), std::string::npos);
    }
    SetFatalIoErrorReporter({});
}

using InstallLogDeathTest = InstallLogTest;

TEST_F(InstallLogDeathTest, ALogThatCannotBeCreatedStopsTheInstaller)
{
    // This style runs the test program anew for the child, so the lines before EXPECT_EXIT are
    // repeated there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Drive C now points to a folder that does not exist, so creating the log fails with ENOENT;
    // the drives are reloaded to take up the new mapping.
    Windows.WriteFile("win.ini", "[drives]\nC=" + (Home / "missing").string() + "\n");
    ReloadDosDrives(Disk / "install");
    EXPECT_EXIT(OpenLog(), testing::ExitedWithCode(FatalIoExitStatus),
                "Fatal input/output error " + std::to_string(ENOENT) + ": ");
}

TEST_F(InstallLogDeathTest, ALogThatCannotBeDeletedStopsTheInstaller)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    OpenLog();
    // The file is taken away behind the open log, so the deletion after a success finds nothing
    // and fails with ENOENT.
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
