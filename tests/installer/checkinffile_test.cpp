/*
 * Runs CheckInfFile on control files that each test writes to the temporary disk, and compares its
 * result, the whole log text and the recorded message boxes. The order within a case matters:
 * write the file, open the log, call the step, then look. State, Boxes and the disk belong to the
 * fixture and live through a whole test, so a loop that counts boxes clears them at the start of
 * each round. The last two tests call the name and text checks directly.
 */
#include "installer/checkinffile.h"

#include "installer/installmessages.h"
#include "platform/dos/dosdrives.h"
#include "tests/installer/installerfixture.h"

#include <sys/stat.h>

namespace {

using CheckInfFileTest = InstallerFixture;

// The line that OpenLog puts at the head of the log. It comes from the fixture's fixed clock, and
// its numbers carry no leading zeros: 9:7:3, not 09:07:03.
const std::string Started = "Started installation on 2026/3/5 at 9:7:3";

// Gives only the name keys: Pairs(2) yields Source1=S1, Target1=T1, Source2=S2 and Target2=T2. The
// caller writes the Files key itself, so the two can disagree on purpose, as in the case "no
// files", where Files=0 stands before two pairs.
std::string Pairs(int count)
{
    std::string keys;
    for (int j = 1; j <= count; ++j)
        keys += "Source" + std::to_string(j) + "=S" + std::to_string(j) + "\r\nTarget" + std::to_string(j) + "=T" +
                std::to_string(j) + "\r\n";
    return keys;
}

struct ControlFileCase {
    const char* Name;
    // The text below the section line, which WriteControlFile puts in front.
    std::string Keys;
    bool Valid;
    std::vector<std::string> LogLines; // after "CheckInfFile" and the source directory
};

TEST_F(CheckInfFileTest, ReadsValidatesAndLogsTheControlFile)
{
    // Expected log for a file that names 25 pairs: the count is cut to 20 before it is logged, and
    // pairs 21 to 25 leave no line.
    std::vector<std::string> twenty{"  Product = Ondulor", "  Program = Ondulor", "  Files = 20"};
    for (int j = 1; j <= 20; ++j)
        twenty.push_back("  S" + std::to_string(j) + " -> T" + std::to_string(j));

    // The expected lines show where the step stops. Without a product the log ends after the
    // program, even with Files=3; with one, the count and the pairs are logged even if the file
    // turns out invalid. A missing Files key counts as 0, and -2 is logged as it stands.
    // ONDULOR1.EX_ has just twelve characters; ONDULOR12.EX_ has thirteen and loses its last one,
    // which leaves the file valid. The Windows name converts to fourteen characters, of which the
    // first two and A to J remain; the Windows product has 258, of which the first two and 254
    // letters remain.
    const ControlFileCase cases[] = {
        {"three files", "Product=Ondulor\r\nProgram=Ondulor\r\nFiles=3\r\n" + Pairs(3), true,
         {"  Product = Ondulor", "  Program = Ondulor", "  Files = 3", "  S1 -> T1", "  S2 -> T2", "  S3 -> T3"}},
        {"more than twenty", "Product=Ondulor\r\nProgram=Ondulor\r\nFiles=25\r\n" + Pairs(25), true, twenty},
        {"no files", "Product=Ondulor\r\nProgram=Ondulor\r\nFiles=0\r\n" + Pairs(2), true,
         {"  Product = Ondulor", "  Program = Ondulor", "  Files = 0"}},
        {"files missing", "Product=Ondulor\r\nProgram=Ondulor\r\n", true,
         {"  Product = Ondulor", "  Program = Ondulor", "  Files = 0"}},
        {"second target missing",
         "Product=Ondulor\r\nFiles=3\r\nSource1=S1\r\nTarget1=T1\r\nSource2=S2\r\nSource3=S3\r\nTarget3=T3\r\n", false,
         {"  Product = Ondulor", "  Program = ", "  Files = 3", "  S1 -> T1", "  S2 -> ", "  S3 -> T3"}},
        {"no product", "Program=Ondulor\r\nFiles=3\r\n" + Pairs(3), false,
         {"  Product = ", "  Program = Ondulor"}},
        {"negative count", "Product=Ondulor\r\nFiles=-2\r\n", false,
         {"  Product = Ondulor", "  Program = ", "  Files = -2"}},
        {"twelve characters", "Product=Ondulor\r\nFiles=1\r\nSource1=ONDULOR1.EX_\r\nTarget1=ONDULOR1.EXE\r\n", true,
         {"  Product = Ondulor", "  Program = ", "  Files = 1", "  ONDULOR1.EX_ -> ONDULOR1.EXE"}},
        {"thirteen characters are cut",
         "Product=Ondulor\r\nFiles=1\r\nSource1=ONDULOR12.EX_\r\nTarget1=ONDULOR12.EXE\r\n", true,
         {"  Product = Ondulor", "  Program = ", "  Files = 1", "  ONDULOR12.EX -> ONDULOR12.EX"}},
        // The product and the program are arguments of the group commands: a quote
        // would end one early and add commands of its own.
        {"a quote in the product",
         "Product=X\")][AddItem(\"C:\\EVIL\r\nProgram=Ondulor\r\nFiles=0\r\n", false,
         {"  Product = X\")][AddItem(\"C:\\EVIL", "  Program = Ondulor", "  Files = 0"}},
        {"a quote in the program", "Product=Ondulor\r\nProgram=x\",\"y\r\nFiles=0\r\n", false,
         {"  Product = Ondulor", "  Program = x\",\"y", "  Files = 0"}},
        {"a blank in the program", "Product=Ondulor\r\nProgram=Ondulor --evil\r\n", false,
         {"  Product = Ondulor", "  Program = Ondulor --evil", "  Files = 0"}},
        // A line break inside a value stays inside the event's one log line.
        {"a control character in the product", "Product=On\rdulor\r\nProgram=Ondulor\r\n", false,
         {"  Product = On dulor", "  Program = Ondulor", "  Files = 0"}},
        {"a deleting character in a name", "Product=Ondulor\r\nFiles=1\r\nSource1=A\x7F\r\nTarget1=A\r\n", false,
         {"  Product = Ondulor", "  Program = ", "  Files = 1", "  A\x7F -> A"}},
        // A value in the Windows character set is cut to its limit once converted:
        // its first two bytes also read as one UTF-8 character, and converted they
        // are two.
        {"a Windows name over twelve characters",
         "Product=Ondulor\r\nFiles=1\r\nSource1=S1\r\nTarget1=\xC3\xA9" "ABCDEFGHIJK\xE9\r\n", true,
         {"  Product = Ondulor", "  Program = ", "  Files = 1", "  S1 -> \xC3\x83\xC2\xA9" "ABCDEFGHIJ"}},
        {"a Windows product over 256 characters",
         "Product=\xC3\xA9" + std::string(255, 'P') + "\xE9\r\n", true,
         {"  Product = \xC3\x83\xC2\xA9" + std::string(254, 'P'), "  Program = ", "  Files = 0"}},
        {"blanks inside the product", "Product=Ondulor Deluxe 2\r\n", true,
         {"  Product = Ondulor Deluxe 2", "  Program = ", "  Files = 0"}},
        // One pair of quotes around a whole value is no part of it.
        {"quoted values",
         "Product=\"Ondulor\"\r\nProgram=\"Ondulor\"\r\nFiles=\"1\"\r\nSource1='S1'\r\nTarget1=\"T1\"\r\n", true,
         {"  Product = Ondulor", "  Program = Ondulor", "  Files = 1", "  S1 -> T1"}},
        {"an empty quoted product", "Product=\"\"\r\nProgram=Ondulor\r\n", false,
         {"  Product = ", "  Program = Ondulor"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The checks below expect no box or exactly one, so boxes from the case before must not
        // count.
        Boxes.clear();
        WriteControlFile(c.Keys);
        OpenLog();
        EXPECT_EQ(CheckInfFile(State, nullptr), c.Valid);

        // The installer lies in the root of drive A, so the source directory is "A:" without a
        // backslash.
        std::vector<std::string> lines{Started, "CheckInfFile", "  Source dir = A:"};
        lines.insert(lines.end(), c.LogLines.begin(), c.LogLines.end());
        EXPECT_EQ(LogText(), Lines(lines));
        if (c.Valid) {
            EXPECT_TRUE(Boxes.empty());
        } else {
            // An assertion that ends the test, because Boxes[0] below must exist.
            ASSERT_EQ(Boxes.size(), 1u);
            EXPECT_EQ(Boxes[0].Call.Text, InfFileProblemText);
            EXPECT_EQ(Boxes[0].Call.Caption, "Installation error");
            EXPECT_EQ(Boxes[0].Call.Flags, MB_ICONSTOP | MB_OK);
            // The fixture stores the beep heard before the box; 0xFFFF here would mean that none
            // came.
            EXPECT_EQ(Boxes[0].Beep, MB_ICONSTOP);
        }
    }
}

TEST_F(CheckInfFileTest, TheStateHoldsTheListIndexedFromOne)
{
    // With 25 pairs on offer, slot 20 is the last one filled. S1 in slot 1 and T20 in slot 20
    // together rule out a list shifted by one.
    WriteControlFile("Product=Ondulor\r\nProgram=Ondulor\r\nFiles=25\r\n" + Pairs(25));
    OpenLog();
    ASSERT_TRUE(CheckInfFile(State, nullptr));
    EXPECT_EQ(State.SourceDir, "A:");
    EXPECT_EQ(State.Product, "Ondulor");
    EXPECT_EQ(State.Program, "Ondulor");
    EXPECT_EQ(State.FileCount, 20);
    EXPECT_EQ(State.SourceFiles[1], "S1");
    EXPECT_EQ(State.TargetFiles[20], "T20");
}

// A name that holds a path would read or write outside the source and target
// directories.
TEST_F(CheckInfFileTest, NamesThatArePathsMakeTheControlFileInvalid)
{
    // Covers both kinds of slash, a drive letter without any slash, and the two dot names. None is
    // longer than twelve characters, so each reaches the check uncut.
    const char* names[] = {"..\\SECRET", "SUB\\FILE", "sub/file", "C:FILE", "..", ".", "A:\\X"};
    for (const char* name : names) {
        // The bad name takes one side of the second pair while the other three names stay valid,
        // so only that name can make the file fail, and a check that looked at the first pair
        // alone would be noticed.
        for (const bool asSource : {true, false}) {
            SCOPED_TRACE(std::string(name) + (asSource ? " as source" : " as target"));
            Boxes.clear();
            WriteControlFile("Product=Ondulor\r\nFiles=2\r\nSource1=S1\r\nTarget1=T1\r\nSource2=" +
                             std::string(asSource ? name : "S2") + "\r\nTarget2=" + (asSource ? "T2" : name) + "\r\n");
            OpenLog();
            EXPECT_FALSE(CheckInfFile(State, nullptr));
            ASSERT_EQ(Boxes.size(), 1u);
            EXPECT_EQ(Boxes[0].Call.Text, InfFileProblemText);
        }
    }
}

// The program is started from the target directory, and its menu item points to
// it there: a path in its name would lead out of the directory.
TEST_F(CheckInfFileTest, AProgramThatIsAPathMakesTheControlFileInvalid)
{
    for (const char* program : {"..\\X", "..\\..\\bin\\sh", "SUB\\X", "sub/x", "/bin/sh", "C:X", "..", "."}) {
        SCOPED_TRACE(program);
        Boxes.clear();
        // With no files listed, only the program's name can make the file invalid.
        WriteControlFile("Product=Ondulor\r\nProgram=" + std::string(program) + "\r\nFiles=0\r\n");
        OpenLog();
        EXPECT_FALSE(CheckInfFile(State, nullptr));
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0].Call.Text, InfFileProblemText);
    }
    // The counterpart: plain names pass, and so does an empty program, since only the product is
    // required. Boxes still holds the last box of the loop above, but nothing here looks at it.
    for (const char* program : {"Ondulor", "ONDULOR.EXE", ""}) {
        SCOPED_TRACE(program);
        WriteControlFile("Product=Ondulor\r\nProgram=" + std::string(program) + "\r\nFiles=0\r\n");
        OpenLog();
        EXPECT_TRUE(CheckInfFile(State, nullptr));
    }
}

// A pipe bearing the control file's name would hold the reading up until some
// other program wrote to it; it reads as a missing control file.
TEST_F(CheckInfFileTest, AControlFileThatIsAPipeReadsAsAMissingOne)
{
    // Nothing ever writes to this pipe, so a plain blocking open for reading would hang the test
    // rather than fail it.
    ASSERT_EQ(::mkfifo((Disk / "INSTALL.INF").c_str(), 0600), 0);
    OpenLog();
    EXPECT_FALSE(CheckInfFile(State, nullptr));
    EXPECT_EQ(LogText(), Lines({Started, "CheckInfFile", "  Source dir = A:", "  Product = ", "  Program = "}));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Call.Text, InfFileProblemText);
}

// The disk is left empty. The values read as empty, so the log stops after the program line, just
// as for a file that lacks the Product key.
TEST_F(CheckInfFileTest, AMissingControlFileReadsAsOneWithoutProduct)
{
    OpenLog();
    EXPECT_FALSE(CheckInfFile(State, nullptr));
    EXPECT_EQ(LogText(), Lines({Started, "CheckInfFile", "  Source dir = A:", "  Product = ", "  Program = "}));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Call.Text, InfFileProblemText);
}

TEST_F(CheckInfFileTest, TheControlFileLiesBesideTheInstallerWhateverItsCase)
{
    // File name, section and key are all in lower case and the lines end in a bare line feed,
    // unlike those the fixture writes, yet the product must still be found.
    Disk.WriteFile("DISK1/install.inf", "[install1]\nproduct=Ondulor\n");
    // Moves the installer from the root of the disk into DISK1, and the source directory must
    // follow it. A control file looked for in the root would not be found.
    ReloadDosDrives(Disk / "DISK1" / "install");
    OpenLog();
    EXPECT_TRUE(CheckInfFile(State, nullptr));
    EXPECT_EQ(State.SourceDir, "A:\\DISK1");
    EXPECT_EQ(LogText(), Lines({Started, "CheckInfFile", "  Source dir = A:\\DISK1", "  Product = Ondulor",
                                "  Program = ", "  Files = 0"}));
}

// Dots inside a name are harmless, only "." and ".." as whole names are not. The empty name is
// refused here although an empty program passes in CheckInfFile, so the step has to treat that
// case apart.
TEST(PlainFileName, OnlyNamesWithoutPathsAreAccepted)
{
    EXPECT_TRUE(IsPlainFileName("ONDULOR.DAT"));
    EXPECT_TRUE(IsPlainFileName("a..b"));
    EXPECT_FALSE(IsPlainFileName(""));
    EXPECT_FALSE(IsPlainFileName("A\tB"));
    EXPECT_FALSE(IsPlainFileName("A\x7F"));
}

// Blanks and brackets are allowed. Empty text passes too, so the rule that a product must be named
// is not part of this check; CheckInfFile has to apply it separately.
TEST(PlainText, NoQuoteAndNoControlCharacter)
{
    EXPECT_TRUE(IsPlainText("Ondulor Deluxe (2)"));
    EXPECT_TRUE(IsPlainText(""));
    EXPECT_FALSE(IsPlainText("A\"B"));
    EXPECT_FALSE(IsPlainText("A\tB"));
    EXPECT_FALSE(IsPlainText("A\x7F"));
}

} // namespace
