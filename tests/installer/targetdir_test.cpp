/*
 * Checks how typed text becomes a target directory, first through the pure text functions and then
 * through the dialog's Continue step, with the Home folder acting as drive C. The fixture fills
 * State as if a product of three files had been read, opens the log and notes the current
 * directory. A test queues the replies to message boxes in Answers, calls Continue with the typed
 * text, and then reads the result, State, the recorded Boxes and the log. State, Boxes and the log
 * carry over between calls within one test, so tests that call Continue repeatedly clear them or
 * allow for what is already there.
 */
#include "installer/targetdir.h"

#include "installer/installmessages.h"
#include "platform/dos/dosdrives.h"
#include "tests/installer/installerfixture.h"

#include <cerrno>
#include <sys/stat.h>

namespace {

// The name is cut after eight characters and put in capitals, and a blank counts as a character:
// "ondulor 2" keeps its first eight, so the default ends in a blank. An empty product leaves just
// the drive root.
TEST(TargetDirText, TheDefaultIsDriveCAndEightCapitalsOfTheProduct)
{
    const struct {
        const char* Product;
        const char* Default;
    } cases[] = {
        {"Ondulor", "C:\\ONDULOR"},
        {"Bio", "C:\\BIO"},
        {"Biorhythms Plus", "C:\\BIORHYTH"},
        {"ondulor 2", "C:\\ONDULOR "},
        {"", "C:\\"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DefaultTargetDir(c.Product), c.Default) << c.Product;
}

// CompleteTargetDir adds a backslash where the text has none at its end; TargetDirToMake takes it
// off again, except after a drive colon, because "C:" without it would not name the root. Thus
// "C:" becomes "C:\" in both columns, while an empty text becomes "\" and then empty again.
TEST(TargetDirText, ABackslashIsAddedAndTakenOffForTheDirectory)
{
    const struct {
        const char* Typed;
        const char* TargetDir;
        const char* Dir;
    } cases[] = {
        {"C:\\ONDULOR", "C:\\ONDULOR\\", "C:\\ONDULOR"},
        {"C:\\ONDULOR\\", "C:\\ONDULOR\\", "C:\\ONDULOR"},
        {"C:\\", "C:\\", "C:\\"},
        {"C:", "C:\\", "C:\\"},
        {"", "\\", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CompleteTargetDir(c.Typed), c.TargetDir) << c.Typed;
        EXPECT_EQ(TargetDirToMake(CompleteTargetDir(c.Typed)), c.Dir) << c.Typed;
    }
}

class TargetDirTest : public InstallerFixture {
protected:
    void SetUp() override
    {
        InstallerFixture::SetUp();
        WriteThreeFileProduct();
        State.Product = "Ondulor";
        State.FileCount = 3;
        // Target files are numbered from 1, as in the control file, giving A.DAT, B.DAT and C.DAT
        // in places 1 to 3.
        for (int j = 1; j <= 3; ++j)
            State.TargetFiles[static_cast<std::size_t>(j)] = std::string(1, static_cast<char>('A' + j - 1)) + ".DAT";
        OpenLog();
        Saved = TheDosDrives().GetCurrentDirectory();
    }

    // The log after its first line.
    std::string LogAfterStart() const
    {
        // The + 2 steps over the CR LF that ends the first line, so OpenLog must have written that
        // line before this is called.
        const std::string text = LogText().value_or("");
        return text.substr(text.find("\r\n") + 2);
    }

    // Each call also checks that the current directory is the same afterwards. A test that changes
    // the directory or reloads the drives must therefore set Saved anew before calling this.
    TargetDialogResult Continue(const std::string& typed)
    {
        TargetDialogResult result = ContinueTargetDialog(State, nullptr, typed);
        EXPECT_EQ(TheDosDrives().GetCurrentDirectory(), Saved) << "the current directory is restored";
        return result;
    }

    std::string Saved;
};

// The whole path for a new directory: one question, then the making, then the log line with code
// 0. The field and State.TargetDir both get the completed name with its closing backslash.
TEST_F(TargetDirTest, AMissingDirectoryIsMadeAfterYes)
{
    Answers = {IDYES};
    const auto result = Continue("C:\\ONDULOR");
    EXPECT_EQ(result.Outcome, TargetDialogOutcome::Close);
    EXPECT_EQ(result.FieldText, "C:\\ONDULOR\\");
    EXPECT_EQ(State.TargetDir, "C:\\ONDULOR\\");
    EXPECT_TRUE(State.TargetChosen);
    EXPECT_TRUE(std::filesystem::is_directory(Home / "ONDULOR"));
    EXPECT_EQ(LogAfterStart(), Lines({"  Chose C:\\ONDULOR\\  CreateDir: 0"}));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Call.Text, TargetMissingText("C:\\ONDULOR\\"));
    EXPECT_EQ(Boxes[0].Call.Text,
              "The directory C:\\ONDULOR\\ does not exist. The install program can create it if you wish.\r\n\r\n"
              "Press Yes if you want to create the directory.\r\n\r\n"
              "Press No if you want to go back and choose another directory.");
    EXPECT_EQ(Boxes[0].Call.Caption, "Install");
    EXPECT_EQ(Boxes[0].Call.Flags, MB_ICONQUESTION | MB_YESNO);
    EXPECT_EQ(Boxes[0].Beep, MB_ICONQUESTION);
}

// The empty log shows that the answer No ends the step before the "Chose" line is written, and the
// field still shows the completed name for the user to edit.
TEST_F(TargetDirTest, NoToTheQuestionKeepsTheDialogOpenAndMakesNothing)
{
    Answers = {IDNO};
    const auto result = Continue("C:\\ONDULOR");
    EXPECT_EQ(result.Outcome, TargetDialogOutcome::StayOpen);
    EXPECT_EQ(result.FieldText, "C:\\ONDULOR\\");
    EXPECT_FALSE(State.TargetChosen);
    EXPECT_FALSE(std::filesystem::exists(Home / "ONDULOR"));
    EXPECT_EQ(LogAfterStart(), "");
}

// No answer is queued because no question is due. The log line still reports code 0, which here
// means that there was nothing to make.
TEST_F(TargetDirTest, ADriveRootExistsAndIsNeverMade)
{
    const auto result = Continue("C:\\");
    EXPECT_EQ(result.Outcome, TargetDialogOutcome::Close);
    EXPECT_EQ(State.TargetDir, "C:\\");
    EXPECT_TRUE(Boxes.empty());
    EXPECT_EQ(LogAfterStart(), Lines({"  Chose C:\\  CreateDir: 0"}));
}

// The folder is "Apps" and the typed name "c:\apps", so it is found without regard to case; a
// missed match would have asked to create it. State keeps the name as typed, and OTHER.DAT is not
// among the product's three files.
TEST_F(TargetDirTest, AnExistingDirectoryWithoutTheFilesIsTakenWithoutAQuestion)
{
    std::filesystem::create_directories(Home / "Apps");
    Home.WriteFile("Apps/OTHER.DAT", "x");
    const auto result = Continue("c:\\apps");
    EXPECT_EQ(result.Outcome, TargetDialogOutcome::Close);
    EXPECT_EQ(State.TargetDir, "c:\\apps\\");
    EXPECT_TRUE(Boxes.empty());
    EXPECT_EQ(LogAfterStart(), Lines({"  Chose c:\\apps\\  CreateDir: 0"}));
}

// One match is enough to ask, and case does not matter: "b.dat" on disk stands against B.DAT, the
// second target file.
TEST_F(TargetDirTest, AnExistingDirectoryWithOneOfTheFilesAsksBeforeReplacing)
{
    Home.WriteFile("ONDULOR/b.dat", "old");
    const std::string question =
        "The directory you have selected already contains at least some of the files for Ondulor.\r\n\r\n"
        "Press OK if you want to go ahead and replace the existing files.\r\n\r\n"
        "Press Cancel if you want to go back and choose another directory.";

    Answers = {IDCANCEL};
    auto result = Continue("C:\\ONDULOR");
    EXPECT_EQ(result.Outcome, TargetDialogOutcome::StayOpen);
    EXPECT_EQ(result.FieldText, "C:\\ONDULOR\\");
    EXPECT_FALSE(State.TargetChosen);
    EXPECT_EQ(LogAfterStart(), "");
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Call.Text, question);
    EXPECT_EQ(Boxes[0].Call.Caption, "Install");
    EXPECT_EQ(Boxes[0].Call.Flags, MB_ICONEXCLAMATION | MB_OKCANCEL);
    EXPECT_EQ(Boxes[0].Beep, MB_ICONEXCLAMATION);

    Answers = {IDOK};
    // The same directory is tried again, now with OK. The log then holds a single "Chose" line,
    // since the cancelled attempt wrote none.
    result = Continue("C:\\ONDULOR");
    EXPECT_EQ(result.Outcome, TargetDialogOutcome::Close);
    EXPECT_TRUE(State.TargetChosen);
    EXPECT_EQ(LogAfterStart(), Lines({"  Chose C:\\ONDULOR\\  CreateDir: 0"}));
}

// A pipe with the name of the second target file must not count as an existing file. Opening a
// pipe for reading waits until something writes to it, so a check that opened the name would also
// hang here.
TEST_F(TargetDirTest, APipeBearingATargetNameIsNoFileToReplace)
{
    std::filesystem::create_directories(Home / "APPS");
    ASSERT_EQ(::mkfifo((Home / "APPS" / "B.DAT").c_str(), 0600), 0);
    const auto result = Continue("C:\\APPS");
    EXPECT_EQ(result.Outcome, TargetDialogOutcome::Close);
    EXPECT_TRUE(Boxes.empty()) << "no question about files to replace";
}

// APPS exists and the three levels below it do not; the single Yes covers them all.
TEST_F(TargetDirTest, ADirectoryThreeLevelsDownIsMadeLevelByLevel)
{
    std::filesystem::create_directories(Home / "APPS");
    Answers = {IDYES};
    const auto result = Continue("C:\\APPS\\BIO\\WAVES\\ONDULOR");
    EXPECT_EQ(result.Outcome, TargetDialogOutcome::Close);
    EXPECT_TRUE(std::filesystem::is_directory(Home / "APPS" / "BIO" / "WAVES" / "ONDULOR"));
    EXPECT_EQ(LogAfterStart(), Lines({"  Chose C:\\APPS\\BIO\\WAVES\\ONDULOR\\  CreateDir: 0"}));
}

// CreateDirPath returns 0 or an errno value. The first level that fails ends the work, so the code
// returned belongs to that level: BIO gives EEXIST, and WAVES and ONDULOR are not reached. A drive
// root counts as done with 0, and a drive that is not there gives ENODEV.
TEST_F(TargetDirTest, ALevelThatCannotBeMadeStopsTheLevelsBelowIt)
{
    Home.WriteFile("APPS/BIO", "a file where a directory should be");
    DosDrives& drives = TheDosDrives();
    // BIO is no directory and cannot be made, since its name is taken.
    EXPECT_EQ(CreateDirPath(drives, "C:\\APPS\\BIO\\WAVES\\ONDULOR"), EEXIST);
    EXPECT_TRUE(std::filesystem::is_regular_file(Home / "APPS" / "BIO"));
    EXPECT_EQ(CreateDirPath(drives, "C:\\APPS\\NEW\\WAVES"), 0);
    EXPECT_TRUE(std::filesystem::is_directory(Home / "APPS" / "NEW" / "WAVES"));
    EXPECT_EQ(CreateDirPath(drives, "C:\\"), 0);
    EXPECT_EQ(CreateDirPath(drives, "Q:\\A\\B"), ENODEV);
}

// The question comes first, as for a directory that is merely missing, and the failure shows up
// after Yes. That takes two boxes and two answers, and the log line is written with the error code
// although the dialog stays open.
TEST_F(TargetDirTest, AMissingDriveGivesTheErrorMessageAndTheCodeInTheLog)
{
    Answers = {IDYES, IDOK};
    const auto result = Continue("Q:\\ONDULOR");
    EXPECT_EQ(result.Outcome, TargetDialogOutcome::StayOpen);
    EXPECT_FALSE(State.TargetChosen);
    EXPECT_EQ(LogAfterStart(), Lines({"  Chose Q:\\ONDULOR\\  CreateDir: " + std::to_string(ENODEV)}));
    ASSERT_EQ(Boxes.size(), 2u);
    EXPECT_EQ(Boxes[1].Call.Text,
              "The install program was not able to create the directory Q:\\ONDULOR\\\r\n\r\n"
              "Please check that you have specified a valid disk letter, and that the syntax is correct.");
    EXPECT_EQ(Boxes[1].Call.Caption, "Installation error");
    EXPECT_EQ(Boxes[1].Call.Flags, MB_ICONSTOP | MB_OK);
    EXPECT_EQ(Boxes[1].Beep, MB_ICONSTOP);
}

// Drive C is the Home folder, so ".." from its root would lead to Home's parent on the real disk.
// The step must fail with EACCES and leave no ESCAPE folder beside Home.
TEST_F(TargetDirTest, ADirectoryOutsideItsDriveIsNeverMade)
{
    Answers = {IDYES, IDOK};
    const auto result = Continue("C:\\..\\ESCAPE");
    EXPECT_EQ(result.Outcome, TargetDialogOutcome::StayOpen);
    EXPECT_FALSE(std::filesystem::exists(Home.Path().parent_path() / "ESCAPE"));
    EXPECT_EQ(LogAfterStart(), Lines({"  Chose C:\\..\\ESCAPE\\  CreateDir: " + std::to_string(EACCES)}));
}

TEST_F(TargetDirTest, ARelativeDirectoryIsCompletedAgainstTheCurrentOne)
{
    std::filesystem::create_directories(Home / "APPS");
    ASSERT_EQ(TheDosDrives().SetCurrentDrive('C'), 0);
    ASSERT_EQ(TheDosDrives().ChangeDirectory("C:\\APPS"), 0);
    // Continue compares against Saved, which must now be the directory just changed to.
    // "C:BIO\ONDULOR" has a drive but no backslash after it, so it is joined to C:\APPS and gives
    // C:\APPS\BIO\ONDULOR\.
    Saved = TheDosDrives().GetCurrentDirectory();
    Answers = {IDYES};
    const auto result = Continue("C:BIO\\ONDULOR");
    EXPECT_EQ(result.Outcome, TargetDialogOutcome::Close);
    EXPECT_EQ(result.FieldText, "C:\\APPS\\BIO\\ONDULOR\\");
    EXPECT_TRUE(std::filesystem::is_directory(Home / "APPS" / "BIO" / "ONDULOR"));
}

// The installer starts on the drive of the distribution folder, so a directory
// without a drive would be made there, over the installation's own files.
TEST_F(TargetDirTest, ATargetWithoutItsDriveIsRefusedAndTheDialogStaysOpen)
{
    const struct {
        const char* Typed;
        const char* Field;
    } cases[] = {
        {"", "\\"},
        {"ondulor", "ondulor\\"},
        {"\\", "\\"},
        {"\\ONDULOR\\", "\\ONDULOR\\"},
        {"..\\ONDULOR", "..\\ONDULOR\\"},
    };
    const std::string before = Disk.Listing();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("typed '") + c.Typed + "'");
        Boxes.clear();
        // The Yes answers are there so that a question shown by mistake would be accepted and go
        // on to make something; the box count and the disk listing would then both reveal it.
        Answers = {IDYES, IDYES, IDOK};
        // The log grows from case to case, so each case is compared with what stood there before
        // plus one line of its own.
        const std::string logBefore = LogAfterStart();
        const auto result = Continue(c.Typed);
        EXPECT_EQ(result.Outcome, TargetDialogOutcome::StayOpen);
        EXPECT_EQ(result.FieldText, c.Field);
        EXPECT_FALSE(State.TargetChosen);
        ASSERT_EQ(Boxes.size(), 1u) << "no question before the refusal";
        EXPECT_EQ(Boxes[0].Call.Text, CannotCreateDirText(c.Field));
        EXPECT_EQ(Boxes[0].Call.Caption, "Installation error");
        EXPECT_EQ(Boxes[0].Beep, MB_ICONSTOP);
        EXPECT_EQ(LogAfterStart(),
                  logBefore + Lines({"  Chose " + std::string(c.Field) + "  CreateDir: " + std::to_string(ENODEV)}));
    }
    EXPECT_EQ(Disk.Listing(), before) << "nothing was made on the distribution disk";
}

TEST_F(TargetDirTest, TheDistributionFolderItselfIsNeverATarget)
{
    std::filesystem::create_directories(Home / "DIST");
    Disk.WriteFile("A.DAT", "the distribution's own file");
    // The same folder by its own drive, and through a drive whose folder holds it.
    Windows.WriteFile("win.ini", "[drives]\nA=" + Disk.Path().string() + "\nC=" + Home.Path().string() +
                                     "\nD=" + Disk.Path().parent_path().string() + "\n");
    // The drives have to be read again after win.ini has changed, and the current directory is
    // then noted afresh for the check in Continue.
    ReloadDosDrives(Disk / "install");
    Saved = TheDosDrives().GetCurrentDirectory();
    const std::string viaD = "D:\\" + Disk.Path().filename().string();
    for (const std::string& typed : {std::string("A:\\"), std::string("a:"), viaD}) {
        SCOPED_TRACE(typed);
        Boxes.clear();
        Answers = {IDOK, IDOK};
        const auto result = Continue(typed);
        EXPECT_EQ(result.Outcome, TargetDialogOutcome::StayOpen);
        EXPECT_FALSE(State.TargetChosen);
        ASSERT_EQ(Boxes.size(), 1u);
        // State.TargetDir holds the refused name, so it is TargetChosen that tells whether a
        // target may be used.
        EXPECT_EQ(Boxes[0].Call.Text, DistributionTargetText(State.TargetDir));
        EXPECT_EQ(Boxes[0].Call.Caption, "Installation error");
        EXPECT_EQ(Boxes[0].Call.Flags, MB_ICONSTOP | MB_OK);
    }
    EXPECT_EQ(Disk.ReadFile("A.DAT"), "the distribution's own file");
}

// The callback stands in for the dialog. One that does nothing leaves the result false; one that
// completes a choice makes it true, with its own log line following the function name.
TEST_F(TargetDirTest, CheckTargetDirLogsItsNameAndGivesTheChoice)
{
    EXPECT_FALSE(CheckTargetDir(State, [] {}));
    EXPECT_TRUE(CheckTargetDir(State, [this] { ContinueTargetDialog(State, nullptr, "C:\\"); }));
    EXPECT_EQ(LogAfterStart(), Lines({"CheckTargetDir", "CheckTargetDir", "  Chose C:\\  CreateDir: 0"}));
}

} // namespace
