#include "installer/runinstallation.h"

#include "installer/checkinffile.h"
#include "installer/checksourcefiles.h"
#include "installer/copyfiles.h"
#include "installer/installmessages.h"
#include "installer/targetdir.h"
#include "tests/installer/installerfixture.h"
#include "tests/support/smallfilesystem.h"

namespace {

class NoStatusView final : public CopyStatusView {
public:
    void Open() override {}
    void StartFile(std::string_view, int, int) override {}
    bool PumpStatusMessages() override { return false; }
    void Close() override {}
};

// What the log of a run of the three-file product begins with: the start and the
// control file, then, when every file is found, the source and target steps.
const std::vector<std::string> ControlFileLines = {
    "Started installation on 2026/3/5 at 9:7:3",
    "CheckInfFile",
    "  Source dir = A:",
    "  Product = Ondulor",
    "  Program = Ondulor",
    "  Files = 3",
    "  a.dat -> A.DAT",
    "  b.dat -> B.DAT",
    "  c.dat -> C.DAT",
};
const std::vector<std::string> SourceAndTargetLines = {
    "CheckSourceFiles",
    "  Found A:\\a.dat",
    "  Found A:\\b.dat",
    "  Found A:\\c.dat",
    "CheckTargetDir",
    "  Chose C:\\ONDULOR\\  CreateDir: 0",
};

// The run with the real steps; the target dialog is a typed text and Continue, and
// the group step only keeps the log as it stands before the last line.
class RunInstallationTest : public InstallerFixture {
protected:
    InstallSteps Steps(const std::string& typedTarget)
    {
        InstallSteps steps;
        steps.CheckInfFile = [this] { return CheckInfFile(State, nullptr); };
        steps.CheckSourceFiles = [this] { return CheckSourceFiles(State, nullptr); };
        steps.CheckTargetDir = [this, typedTarget] {
            return CheckTargetDir(State, [this, typedTarget] { ContinueTargetDialog(State, nullptr, typedTarget); });
        };
        steps.CopyFiles = [this] { return CopyFiles(State, nullptr, Status); };
        steps.SetUpPMGroup = [this] {
            LogBeforeEnd = LogText().value_or("");
            return GroupResult;
        };
        return steps;
    }

    NoStatusView Status;
    std::string LogBeforeEnd;
    bool GroupResult = true;
};

TEST_F(RunInstallationTest, ASuccessfulRunLogsEveryStepAndDeletesTheLog)
{
    WriteThreeFileProduct();
    UseVersionLibrary(ONDULOR_VERDLL_PATH);
    Answers = {IDYES, IDNO}; // make the directory; do not start the program
    EXPECT_TRUE(RunInstallation(State, nullptr, Steps("C:\\ONDULOR")));
    EXPECT_EQ(LogBeforeEnd, Lines(ControlFileLines) + Lines(SourceAndTargetLines) + Lines({
              "CopyFiles",
              "  VerInstallFile(A.DAT): 0",
              "  VerInstallFile(B.DAT): 0",
              "  VerInstallFile(C.DAT): 0"}));
    EXPECT_FALSE(LogText()) << "a successful run deletes its log";
    EXPECT_EQ(Home.ReadFile("ONDULOR/B.DAT"), "second");

    ASSERT_EQ(Boxes.size(), 2u);
    EXPECT_EQ(Boxes[1].Call.Text,
              "Installation has now completed successfully.\r\n\r\nTo run Ondulor, use File Manager to display the "
              "directory listing  for C:\\ONDULOR\\ then double-click on the entry for Ondulor\r\n\r\nPress Yes if "
              "you would like to run Ondulor now.\r\n\r\nPress No to exit.");
    EXPECT_EQ(Boxes[1].Call.Caption, "Install");
    EXPECT_EQ(Boxes[1].Call.Flags, MB_ICONINFORMATION | MB_YESNO);
    EXPECT_EQ(Boxes[1].Beep, 0u) << "the closing message has the default beep";
}

TEST_F(RunInstallationTest, AFailedRunEndsItsLogAndKeepsIt)
{
    WriteThreeFileProduct();
    std::filesystem::remove(Disk / "c.dat");
    EXPECT_FALSE(RunInstallation(State, nullptr, Steps("C:\\ONDULOR")));
    EXPECT_EQ(LogText(), Lines(ControlFileLines) + Lines({
              "CheckSourceFiles",
              "  Found A:\\a.dat",
              "  Found A:\\b.dat",
              "  Failed to find A:\\c.dat",
              "End of installation"}));
    ASSERT_EQ(Boxes.size(), 2u);
    EXPECT_EQ(Boxes[1].Call.Text, "Installation of Ondulor has not been completed. Re-run this program when you are "
                                  "ready to start again.");
    EXPECT_EQ(Boxes[1].Call.Caption, "Install");
    EXPECT_EQ(Boxes[1].Call.Flags, MB_ICONINFORMATION | MB_OK);
    EXPECT_EQ(Boxes[1].Beep, 0u);
}

TEST_F(RunInstallationTest, AFailingStepSkipsTheStepsAfterIt)
{
    WriteThreeFileProduct();
    UseVersionLibrary(ONDULOR_VERDLL_PATH);
    GroupResult = false;
    Answers = {IDYES};
    EXPECT_FALSE(RunInstallation(State, nullptr, Steps("C:\\ONDULOR")));
    EXPECT_EQ(LogText(), LogBeforeEnd + "End of installation\r\n");
}

// The target directory on a real disk with room for the first file only: the
// version library reports the lack of space, the installer says so and ends,
// the file installed before stays, nothing half copied is left, and the log
// stays behind. The disk is a small file system of a child process over the
// target, which reports what it saw there.
TEST_F(RunInstallationTest, AFullDiskEndsTheCopyKeepingTheFilesBeforeAndTheLog)
{
    WriteThreeFileProduct();
    Disk.WriteFile("b.dat", std::string(256 * 1024, 'b'));
    UseVersionLibrary(ONDULOR_VERDLL_PATH);
    std::filesystem::create_directories(Home / "ONDULOR");
    const auto run = RunOnSmallFileSystem(Home / "ONDULOR", "size=64k", [this] {
        const bool installed = RunInstallation(State, nullptr, Steps("C:\\ONDULOR"));
        std::string report = "installed " + std::to_string(installed) + "\n";
        for (const RecordedBox& box : Boxes)
            report += "box " + std::to_string(box.Call.Flags) + ": " + box.Call.Text + "\n";
        for (const auto& entry : std::filesystem::directory_iterator(Home / "ONDULOR"))
            report += "target " + entry.path().filename().string() + ": " +
                      Home.ReadFile("ONDULOR/" + entry.path().filename().string()).value_or("?") + "\n";
        return report;
    });
    if (!run.Report)
        GTEST_SKIP() << "no small file system to fill: " << run.NoRunReason;
    EXPECT_EQ(*run.Report, "installed 0\n"
                           "box 16: " + std::string(NoFreeSpaceText) + "\n"
                           "box 64: " + NotCompletedText("Ondulor") + "\n"
                           "target A.DAT: first\n");
    EXPECT_EQ(LogText(), Lines(ControlFileLines) + Lines(SourceAndTargetLines) + Lines({
              "CopyFiles",
              "  VerInstallFile(A.DAT): 0",
              "  VerInstallFile(B.DAT): 256",
              "End of installation"}));
}

TEST(ClosingMessage, AGroupIsNamedWhenOneWasSetUp)
{
    EXPECT_EQ(SuccessText("Ondulor", true, "C:\\ONDULOR\\", "Ondulor"),
              "Installation has now completed successfully.\r\n\r\nTo run Ondulor, just double-click on the icon in "
              "the  Program Manager group called Ondulor.\r\n\r\nPress Yes if you would like to run Ondulor now."
              "\r\n\r\nPress No to exit.");
}

} // namespace
