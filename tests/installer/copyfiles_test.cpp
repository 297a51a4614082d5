/*
 * Runs the two steps that take the file list from State: CheckSourceFiles looks for the sources on
 * the disk, and CopyFiles hands them one by one to VerInstallFile in S:\VER.DLL. SetUp therefore
 * runs CheckInfFile first and marks the end of the log, so that NewLog gives the lines of the step
 * under test. The tests choose the library: one that copies, a fake steered by environment
 * variables, or one that is missing, broken or lacks the entry. Outcomes show in the return value,
 * log, message boxes, status events and files under Home.
 */
#include "installer/checksourcefiles.h"
#include "installer/copyfiles.h"

#include "installer/checkinffile.h"
#include "installer/installmessages.h"
#include "platform/dos/dosdrives.h"
#include "platform/dos/fatalioerror.h"
#include "tests/installer/installerfixture.h"

#include <cstdlib>
#include <sys/stat.h>

namespace {

// Records what the copy step asks of the status dialog and the main window, and
// presses Cancel where a test says so.
class RecordingStatusView final : public CopyStatusView {
public:
    void Open() override { Events.push_back("open"); }
    void StartFile(std::string_view targetName, int j, int n) override
    {
        Events.push_back("file " + std::string(targetName) + " " + std::to_string(j) + "/" + std::to_string(n));
    }
    // CopyFiles asks once for a file, after its install call, so entry k of Cancels belongs to
    // file k: with {false, true} Cancel is pressed at the second. An empty queue means no more
    // presses.
    bool PumpStatusMessages() override
    {
        if (Cancels.empty())
            return false;
        const bool cancel = Cancels.front();
        Cancels.pop_front();
        return cancel;
    }
    void Close() override { Events.push_back("close"); }

    std::vector<std::string> Events;
    std::deque<bool> Cancels;
};

class CopyFilesTest : public InstallerFixture {
protected:
    void SetUp() override
    {
        InstallerFixture::SetUp();
        WriteThreeFileProduct();
        // Drive C is the host directory Home, so this is the C:\ONDULOR that TargetDir names
        // below.
        std::filesystem::create_directories(Home / "ONDULOR");
        // The fake also counts the lines of this file to know which result is due; without it each
        // call would return the first.
        setenv("ONDULOR_FAKE_VER_CALLS", (Home / "calls").c_str(), 1);
        OpenLog();
        ASSERT_TRUE(CheckInfFile(State, nullptr));
        // The backslash at the end is part of the value and reaches the library, whereas SourceDir
        // is A: without one.
        State.TargetDir = "C:\\ONDULOR\\";
        LogMark = LogText()->size();
    }
    void TearDown() override
    {
        // The environment belongs to the process, so a variable left set would steer the fake in a
        // later test.
        for (const char* name : {"ONDULOR_FAKE_VER_CALLS", "ONDULOR_FAKE_VER_RESULTS", "ONDULOR_FAKE_VER_TMPFILE",
                                 "ONDULOR_FAKE_VER_TMPNAME"})
            unsetenv(name);
        InstallerFixture::TearDown();
    }

    // The results are decimal numbers with commas: "0,1" gives 0 for the first file and 1 from the
    // second on. A second use in one test does not start the list again, as the count of calls
    // runs on in the calls file.
    void UseFakeResults(const std::string& results)
    {
        UseVersionLibrary(ONDULOR_FAKE_VERDLL_PATH);
        setenv("ONDULOR_FAKE_VER_RESULTS", results.c_str(), 1);
    }

    // The lines the step under test added to the log.
    std::string NewLog() const { return LogText().value_or("").substr(LogMark); }

    RecordingStatusView Status;
    std::size_t LogMark = 0;
};

TEST_F(CopyFilesTest, CheckSourceFilesFindsEveryFile)
{
    EXPECT_TRUE(CheckSourceFiles(State, nullptr));
    EXPECT_EQ(NewLog(), Lines({"CheckSourceFiles", "  Found A:\\a.dat", "  Found A:\\b.dat", "  Found A:\\c.dat"}));
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(CopyFilesTest, CheckSourceFilesStopsAtAMissingThirdFile)
{
    std::filesystem::remove(Disk / "c.dat");
    EXPECT_FALSE(CheckSourceFiles(State, nullptr));
    EXPECT_EQ(NewLog(), Lines({"CheckSourceFiles", "  Found A:\\a.dat", "  Found A:\\b.dat",
                               "  Failed to find A:\\c.dat"}));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Call.Text,
              "The file c.dat is needed for installation, but could not be found, which means that product "
              "installation cannot be completed.\r\n\r\nYour product documentation or README.TXT file will tell you "
              "how to obtain support.");
    EXPECT_EQ(Boxes[0].Call.Caption, "Installation error");
    EXPECT_EQ(Boxes[0].Call.Flags, MB_ICONSTOP | MB_OK);
    EXPECT_EQ(Boxes[0].Beep, MB_ICONSTOP);
}

// Only a plain file is a source file: a pipe would hold the check up in its open
// until some other program wrote to it, and a folder is no file either.
TEST_F(CopyFilesTest, CheckSourceFilesTakesAPipeOrAFolderForAMissingFile)
{
    for (const bool pipe : {true, false}) {
        SCOPED_TRACE(pipe ? "a pipe" : "a folder");
        Boxes.clear();
        // Clears the name for both rounds: the source file goes in the first, the pipe in the
        // second. mkfifo fails if the name is taken.
        std::filesystem::remove(Disk / "b.dat");
        if (pipe)
            ASSERT_EQ(::mkfifo((Disk / "b.dat").c_str(), 0600), 0);
        else
            std::filesystem::create_directory(Disk / "b.dat");
        LogMark = LogText()->size();
        EXPECT_FALSE(CheckSourceFiles(State, nullptr));
        // c.dat is on the disk but is not logged: the check ends at the first file it misses.
        EXPECT_EQ(NewLog(), Lines({"CheckSourceFiles", "  Found A:\\a.dat", "  Failed to find A:\\b.dat"}));
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0].Call.Text, MissingSourceFileText("b.dat"));
    }
}

TEST_F(CopyFilesTest, WithoutFilesBothStepsOnlyLogTheirNames)
{
    State.FileCount = 0;
    UseVersionLibrary(ONDULOR_VERDLL_PATH);
    EXPECT_TRUE(CheckSourceFiles(State, nullptr));
    EXPECT_TRUE(CopyFiles(State, nullptr, Status));
    EXPECT_EQ(NewLog(), Lines({"CheckSourceFiles", "CopyFiles"}));
    EXPECT_EQ(Status.Events, (std::vector<std::string>{"open", "close"}));
}

TEST_F(CopyFilesTest, TheVersionLibraryInstallsEveryFile)
{
    UseVersionLibrary(ONDULOR_VERDLL_PATH);
    EXPECT_TRUE(CopyFiles(State, nullptr, Status));
    EXPECT_EQ(NewLog(), Lines({"CopyFiles", "  VerInstallFile(A.DAT): 0", "  VerInstallFile(B.DAT): 0",
                               "  VerInstallFile(C.DAT): 0"}));
    EXPECT_EQ(Status.Events,
              (std::vector<std::string>{"open", "file A.DAT 1/3", "file B.DAT 2/3", "file C.DAT 3/3", "close"}));
    EXPECT_EQ(Home.ReadFile("ONDULOR/A.DAT"), "first");
    EXPECT_EQ(Home.ReadFile("ONDULOR/C.DAT"), "third");
    EXPECT_TRUE(Boxes.empty());
    EXPECT_EQ(TheDosDrives().GetCurrentDirectory('C'), "C:\\ONDULOR") << "the target is made current at the end";
}

TEST_F(CopyFilesTest, TheLibraryIsGivenBothDirectoriesAndTheForceFlag)
{
    UseFakeResults("0");
    EXPECT_TRUE(CopyFiles(State, nullptr, Status));
    // The fields are flags, source, target, source directory, target directory, current directory
    // and the size of the buffer for a temporary name. Flag 1 asks for the file to be installed
    // whatever version is there, and the target directory also serves as the current one.
    EXPECT_EQ(Home.ReadFile("calls"), "1|a.dat|A.DAT|A:|C:\\ONDULOR\\|C:\\ONDULOR\\|257\n"
                                      "1|b.dat|B.DAT|A:|C:\\ONDULOR\\|C:\\ONDULOR\\|257\n"
                                      "1|c.dat|C.DAT|A:|C:\\ONDULOR\\|C:\\ONDULOR\\|257\n");
}

struct LibraryFailure {
    const char* Name;
    std::function<void()> Prepare;
    std::string LogLine;
};

TEST_F(CopyFilesTest, AMissingBrokenOrIncompleteVersionLibraryEndsTheCopy)
{
    // Three stages can fail: finding the library, loading it and looking up the entry. The log
    // names the stage, while the box has one text for all.
    const LibraryFailure cases[] = {
        {"missing", [] {}, "  S:\\VER.DLL not found"},
        {"broken",
         [this] { System.WriteFile("VER.DLL", "MZ this is no library"); },
         "  LoadLibrary failed for S:\\VER.DLL"},
        {"without entry", [this] { UseVersionLibrary(ONDULOR_NOENTRY_VERDLL_PATH); },
         "  nil pointer returned for VerInstallFile in S:\\VER.DLL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::filesystem::remove(System / "VER.DLL");
        c.Prepare();
        Boxes.clear();
        Status.Events.clear();
        LogMark = LogText()->size();
        EXPECT_FALSE(CopyFiles(State, nullptr, Status));
        EXPECT_EQ(NewLog(), Lines({"CopyFiles", c.LogLine}));
        // Close comes without an Open: the library is fetched before the dialog opens, so a status
        // view has to accept being closed unopened.
        EXPECT_EQ(Status.Events, std::vector<std::string>{"close"}) << "the main window is enabled again";
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0].Call.Text,
                  "Your system does not appear to have a valid copy of VER.DLL, which means that product "
                  "installation cannot be completed.\r\n\r\nYour product documentation or README.TXT file will tell "
                  "you how to obtain support.");
        EXPECT_EQ(Boxes[0].Call.Caption, "Installation error");
        EXPECT_EQ(Boxes[0].Call.Flags, MB_ICONSTOP | MB_OK);
        EXPECT_EQ(Boxes[0].Beep, MB_ICONSTOP);
    }
}

TEST_F(CopyFilesTest, ALeftTemporaryCopyIsDeletedAndStillAFailure)
{
    UseFakeResults("0,1");
    // The fake creates the copy at this host path and reports the bare name set next, which
    // CopyFiles has to look for in the target directory. B.DAT counts as failed although the copy
    // is gone afterwards, and C.DAT is not tried.
    setenv("ONDULOR_FAKE_VER_TMPFILE", (Home / "ONDULOR" / "~VTEMP.TMP").c_str(), 1);
    setenv("ONDULOR_FAKE_VER_TMPNAME", "~VTEMP.TMP", 1);
    EXPECT_FALSE(CopyFiles(State, nullptr, Status));
    EXPECT_FALSE(std::filesystem::exists(Home / "ONDULOR" / "~VTEMP.TMP"));
    EXPECT_EQ(NewLog(), Lines({"CopyFiles", "  VerInstallFile(A.DAT): 0", "  VerInstallFile(B.DAT): 1"}));
    EXPECT_EQ(Status.Events, (std::vector<std::string>{"open", "file A.DAT 1/3", "file B.DAT 2/3", "close"}));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Call.Text,
              "The install program was unable to install the file B.DAT, which means that product installation "
              "cannot be completed.\r\n\r\nYour product documentation or README.TXT file will tell you how to "
              "obtain support.");
    EXPECT_EQ(Boxes[0].Call.Caption, "Installation error");
    EXPECT_EQ(Boxes[0].Beep, MB_ICONSTOP);
}

TEST_F(CopyFilesTest, ATemporaryCopyNamedInFullIsDeletedByThatName)
{
    UseFakeResults("1");
    setenv("ONDULOR_FAKE_VER_TMPFILE", (Home / "~VFULL.TMP").c_str(), 1);
    // A name with a drive is used as it stands: joined to the target directory it would miss the
    // copy, which lies directly under Home.
    setenv("ONDULOR_FAKE_VER_TMPNAME", "C:\\~VFULL.TMP", 1);
    EXPECT_FALSE(CopyFiles(State, nullptr, Status));
    EXPECT_FALSE(std::filesystem::exists(Home / "~VFULL.TMP"));
}

TEST_F(CopyFilesTest, LackOfSpaceWinsOverEveryOtherBit)
{
    // Bit 0x0100 is lack of space. The values reach the fake as decimal text, 0x0100 | 0x0004 as
    // 260, and none has the lowest bit set, so no temporary copy plays a part.
    const std::uint32_t results[] = {0x0100, 0x0100 | 0x0004, 0x0100 | 0x2000 | 0x0040};
    for (const std::uint32_t result : results) {
        SCOPED_TRACE(result);
        Boxes.clear();
        UseFakeResults(std::to_string(result));
        EXPECT_FALSE(CopyFiles(State, nullptr, Status));
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0].Call.Text,
                  "There is insufficient free space on your disk drive to complete the installation.\r\n\r\n"
                  "Delete some unwanted files and then try again.");
        EXPECT_EQ(Boxes[0].Call.Flags, MB_ICONSTOP | MB_OK);
    }
    EXPECT_EQ(FileFailureText(0x0004, "X.DAT"), CannotInstallFileText("X.DAT"));
}

TEST_F(CopyFilesTest, CancelThenNoGoesOnWithTheNextFile)
{
    UseFakeResults("0");
    Status.Cancels = {true, false, false};
    Answers = {IDNO};
    EXPECT_TRUE(CopyFiles(State, nullptr, Status));
    EXPECT_EQ(NewLog(), Lines({"CopyFiles", "  VerInstallFile(A.DAT): 0", "  VerInstallFile(B.DAT): 0",
                               "  VerInstallFile(C.DAT): 0"}));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Call.Text, "Do you really want to quit the installation before it has been completed?\r\n\r\n"
                                  "Press Yes to quit now.\r\n\r\nPress No to complete the installation.");
    EXPECT_EQ(Boxes[0].Call.Caption, "Install");
    EXPECT_EQ(Boxes[0].Call.Flags, MB_ICONQUESTION | MB_YESNO);
    EXPECT_EQ(Boxes[0].Beep, MB_ICONQUESTION);
}

TEST_F(CopyFilesTest, CancelThenNoStillReportsTheFileThatFailed)
{
    UseFakeResults("4");
    Status.Cancels = {true};
    Answers = {IDNO};
    EXPECT_FALSE(CopyFiles(State, nullptr, Status));
    // The quit question comes first; answering No does not wipe out result 4, so the failure box
    // follows.
    ASSERT_EQ(Boxes.size(), 2u);
    EXPECT_EQ(Boxes[1].Call.Text, CannotInstallFileText("A.DAT"));
}

TEST_F(CopyFilesTest, CancelThenYesQuitsAfterTheCurrentFile)
{
    UseFakeResults("0");
    Status.Cancels = {false, true};
    Answers = {IDYES};
    EXPECT_FALSE(CopyFiles(State, nullptr, Status));
    // B.DAT is finished and logged before the quit takes effect, and C.DAT is not started. The
    // return value is the same as for a failed file, so the last log line tells the two apart.
    EXPECT_EQ(NewLog(), Lines({"CopyFiles", "  VerInstallFile(A.DAT): 0", "  VerInstallFile(B.DAT): 0",
                               "  user asked to quit"}));
    EXPECT_EQ(Status.Events, (std::vector<std::string>{"open", "file A.DAT 1/3", "file B.DAT 2/3", "close"}));
}

using CopyFilesDeathTest = CopyFilesTest;

TEST_F(CopyFilesDeathTest, ATemporaryCopyThatCannotBeDeletedStopsTheInstaller)
{
    // In this style the child process runs the test program anew up to the death statement instead
    // of going on from a fork, which matters when threads are running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    UseFakeResults("1");
    // The fake creates a file here but reports ~VGONE.TMP, which is not in the target directory,
    // so the deletion fails.
    setenv("ONDULOR_FAKE_VER_TMPFILE", (Home / "elsewhere").c_str(), 1);
    setenv("ONDULOR_FAKE_VER_TMPNAME", "~VGONE.TMP", 1);
    // The exit happens in the child process; its error output has to contain the text, so more may
    // follow the colon.
    EXPECT_EXIT(CopyFiles(State, nullptr, Status), testing::ExitedWithCode(FatalIoExitStatus),
                "Fatal input/output error 2: ");
}

} // namespace
