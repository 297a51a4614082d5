#include "platform/privateprofile.h"
#include "platform/regularfile.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>
#include "tests/support/readonlyfolder.h"
#include "tests/support/replacementfaults.h"
#include "tests/support/smallfilesystem.h"

#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class ProfileTest : public testing::Test {
protected:
    ProfileFile LoadFixture(const std::string& text)
    {
        Folder.WriteFile("test.ini", text);
        return ProfileFile::Load(Folder / "test.ini");
    }

    TempFolder Folder;
};

TEST_F(ProfileTest, MatchesSectionsAndKeysWithoutCaseAndIgnoresBlanksAroundEquals)
{
    const auto file = LoadFixture("; a comment=1\n[other]\nKey=wrong\n  [ ondulor ]  \n  daysinview   =  45  \nName=a b \n");
    EXPECT_EQ(file.ReadInt("Ondulor", "DaysInView", 31), 45);
    EXPECT_EQ(file.ReadString("ONDULOR", "NAME", "-"), "a b");
    EXPECT_EQ(file.ReadString("Ondulor", "Key", "-"), "-");
    EXPECT_FALSE(file.HasKey("Ondulor", "; a comment"));
}

// A key is found only on a line of its own section that holds that whole key
// before its "=": not on a longer key that starts with it, not in a comment, not
// where more words follow it; and a write changes that line alone.
TEST_F(ProfileTest, AKeyIsOnlyEverItsOwnWholeKey)
{
    auto file = LoadFixture("[S]\nPerson10=ten\n;Person1=comment\nPerson1 x=words\nPerson1\n\t PERSON1 \t= one\n"
                            "Person2=two\n[T]\nPerson1=other\n");
    EXPECT_EQ(file.ReadString("S", "Person1", "-"), "one");
    EXPECT_EQ(file.ReadString("T", "Person1", "-"), "other");
    EXPECT_EQ(file.ReadString("S", "Person10", "-"), "ten");
    EXPECT_EQ(file.ReadString("S", "Person1 x", "-"), "words");
    EXPECT_FALSE(file.HasKey("S", "Person"));
    EXPECT_FALSE(file.HasKey("S", ";Person1"));
    EXPECT_FALSE(file.HasKey("S", "Person1 "));
    EXPECT_FALSE(file.HasKey("S", "Person1=one"));
    file.Write("S", "Person1", "uno");
    EXPECT_EQ(file.Text(), "[S]\nPerson10=ten\n;Person1=comment\nPerson1 x=words\nPerson1\nPerson1=uno\n"
                           "Person2=two\n[T]\nPerson1=other\n");
}

// Each lookup finds the line as the file stands after the edits before it: a
// removed line moves every later key up, an inserted one moves them down, and
// a section written anew stands where the next lookup will look for it.
TEST_F(ProfileTest, LookupsAfterEditsFindTheLinesAsTheyNowStand)
{
    auto file = LoadFixture("[S]\nA=1\nB=2\na=again\nC=3\n[T]\nB=t\n");
    EXPECT_EQ(file.ReadString("S", "C", "-"), "3");
    file.Delete("S", "A");
    EXPECT_FALSE(file.HasKey("s", "a"));
    EXPECT_EQ(file.ReadString("S", "C", "-"), "3");
    file.Write("S", "D", "4");
    file.Write("s", "c", "three");
    file.Write("U", "E", "5");
    EXPECT_EQ(file.ReadString("S", "D", "-"), "4");
    EXPECT_EQ(file.ReadString("T", "B", "-"), "t");
    file.Write("T", "F", "6");
    EXPECT_EQ(file.ReadString("U", "E", "-"), "5");
    EXPECT_EQ(file.Text(), "[S]\nB=2\nc=three\nD=4\n[T]\nB=t\nF=6\n\n[U]\nE=5\n");
}

TEST_F(ProfileTest, IntegerReadTakesTheLeadingNumber)
{
    const auto file = LoadFixture("[s]\na=12abc\nb=abc\nc=-7\nd=\ne=99999999999\n");
    struct Case {
        const char* Key;
        int Expected;
    };
    const Case cases[] = {{"a", 12}, {"b", 0}, {"c", -7}, {"d", 0}, {"e", 2147483647}, {"absent", 42}};
    for (const auto& c : cases)
        EXPECT_EQ(file.ReadInt("s", c.Key, 42), c.Expected) << c.Key;
}

TEST_F(ProfileTest, StringReadIsCutToTheBuffer)
{
    const auto file = LoadFixture("[s]\nlong=" + std::string(300, 'x') + "\nempty=\n");
    EXPECT_EQ(file.ReadString("s", "long", "").size(), 256u);
    EXPECT_EQ(file.ReadString("s", "long", "", 5), "xxxx");
    EXPECT_EQ(file.ReadString("s", "empty", "default"), "");
    EXPECT_EQ(file.ReadString("s", "absent", "default"), "default");
}

// One pair of matching quotes around the whole value is dropped, for texts and
// numbers alike; any other quote is part of the value.
TEST_F(ProfileTest, OnePairOfQuotesAroundTheWholeValueIsNoPartOfIt)
{
    const struct {
        const char* Line;
        const char* Text;
        int Number;
    } cases[] = {
        {"\"Ondulor\"", "Ondulor", 0},
        {"\"\"", "", 0},
        {"  \"  blanks inside  \"  ", "  blanks inside  ", 0},
        {"'single'", "single", 0},
        {"\"\"twice\"\"", "\"twice\"", 0},
        {"\"12\"", "12", 12},
        {"\"a\" \"b\"", "a\" \"b", 0},
        {"\"open", "\"open", 0},
        {"close\"", "close\"", 0},
        {"\"mixed'", "\"mixed'", 0},
        {"\"", "\"", 0},
        {"in \"the\" middle", "in \"the\" middle", 0},
        {"7\"", "7\"", 7},
    };
    for (const auto& c : cases) {
        const auto file = LoadFixture(std::string("[s]\nk=") + c.Line + "\n");
        EXPECT_EQ(file.ReadString("s", "k", "-"), c.Text) << c.Line;
        EXPECT_EQ(file.ReadInt("s", "k", -1), c.Number) << c.Line;
    }
}

// A value that a read would unquote is written with one more pair of its
// quotes, so every value reads back as it was written, from another copy too.
TEST_F(ProfileTest, QuotedValuesReadBackAsTheyWereWritten)
{
    const std::string values[] = {"\"Ann\x1f" "654000\x1f" "Chart\"", "\"\"", "'x'", " \"blank\" ", "plain",
                                  "\"open", "a\"b"};
    ProfileFile file = LoadFixture("");
    for (std::size_t i = 0; i < std::size(values); ++i)
        file.Write("s", "k" + std::to_string(i), values[i]);
    ASSERT_TRUE(file.Save());
    const ProfileFile again = ProfileFile::Load(Folder / "test.ini");
    for (std::size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(again.ReadString("s", "k" + std::to_string(i), "-"), values[i]) << values[i];
    EXPECT_NE(again.Text().find("k4=plain\n"), std::string::npos) << "a value without quotes is written as it is";
}

TEST_F(ProfileTest, WritesKeepEveryOtherLineInOrder)
{
    auto file = LoadFixture("; kept\n[Ondulor]\nFoo=1\nDaysInView=31\nfoo=2\n\n[Other]\nDaysInView=9\nFoo=3\n");
    file.Write("Ondulor", "daysinview", "60");
    file.Write("Ondulor", "NewKey", "x");
    file.Delete("Ondulor", "Foo"); // every line of the key, or the next would take its place
    file.Write("Third", "A", "b");
    ASSERT_TRUE(file.Save());
    EXPECT_EQ(Folder.ReadFile("test.ini"), "; kept\n[Ondulor]\ndaysinview=60\nNewKey=x\n\n[Other]\nDaysInView=9\n"
                                           "Foo=3\n\n[Third]\nA=b\n");
}

TEST_F(ProfileTest, ALineBreakInAValueCannotAddAKey)
{
    auto file = LoadFixture("");
    file.Write("s", "Name", "Bob\nSelectedPerson=3\r");
    ASSERT_TRUE(file.Save());
    const auto again = ProfileFile::Load(Folder / "test.ini");
    EXPECT_EQ(again.ReadString("s", "Name", ""), "Bob SelectedPerson=3");
    EXPECT_FALSE(again.HasKey("s", "SelectedPerson"));
}

TEST_F(ProfileTest, CrLfFilesKeepTheirLineEnds)
{
    auto file = LoadFixture("[s]\r\na=1\r\n");
    file.Write("s", "b", "2");
    ASSERT_TRUE(file.Save());
    EXPECT_EQ(Folder.ReadFile("test.ini"), "[s]\r\na=1\r\nb=2\r\n");
}

TEST_F(ProfileTest, NothingIsWrittenUntilSomethingChanges)
{
    auto file = ProfileFile::Load(Folder / "sub" / "absent.ini");
    file.Delete("s", "a");
    EXPECT_TRUE(file.Save());
    EXPECT_FALSE(std::filesystem::exists(Folder / "sub"));

    file.Write("s", "a", "1");
    EXPECT_TRUE(file.Save());
    EXPECT_EQ(Folder.ReadFile("sub/absent.ini"), "[s]\na=1\n");
}

// Whatever stops the replacement, the old file stays whole and no temporary file
// is left behind; once the fault is gone the same file saves.
TEST_F(ProfileTest, AFailedSaveLeavesTheOldFileWhole)
{
    const std::string old = "[s]\na=1\n";
    for (const ReplacementFault& fault : ReplacementFaults()) {
        SCOPED_TRACE(fault.Name);
        const auto run = RunOnSmallFileSystem(Folder.Path(), fault.Options, [&] {
            auto file = LoadFixture(old);
            file.Write("s", "a", "2");
            if (const std::string reason = fault.Make(Folder / "test.ini"); !reason.empty())
                return "no fault: " + reason;
            const bool failed = !file.Save();
            fault.Undo(Folder / "test.ini");
            const bool oldWhole = Folder.ReadFile("test.ini") == old;
            const std::string files = Folder.Listing();
            const bool savedLater = file.Save();
            return "failed " + std::to_string(failed) + "\nold file whole " + std::to_string(oldWhole) +
                   "\nfiles\n" + files + "saved later " + std::to_string(savedLater) + "\nnew file " +
                   Folder.ReadFile("test.ini").value_or("<none>");
        });
        if (!run.Report)
            GTEST_SKIP() << "no small file system: " << run.NoRunReason;
        EXPECT_EQ(*run.Report, "failed 1\nold file whole 1\nfiles\ntest.ini\nsaved later 1\nnew file [s]\na=2\n");
    }
}

TEST_F(ProfileTest, AReadOnlyFolderFailsTheSaveAndKeepsTheFile)
{
    auto file = LoadFixture("[s]\na=1\n");
    file.Write("s", "a", "2");
    EXPECT_FALSE(RunWithReadOnlyFolder(Folder.Path(), [&] { return file.Save(); }));
    EXPECT_EQ(Folder.ReadFile("test.ini"), "[s]\na=1\n");
}

// Runs action with the file at path unreadable to it: mode 000 to an ordinary
// user, and as root (who reads anything) in a child process that has become the
// user nobody, with the folder open to it so that only the file's own rights
// stand in its way. The result of action.
bool RunWithUnreadableFile(const std::filesystem::path& path, const std::function<bool()>& action)
{
    ::chmod(path.c_str(), 0);
    if (::geteuid() != 0)
        return action();
    ::chmod(path.parent_path().c_str(), 0777);
    const pid_t child = ::fork();
    if (child == 0) {
        constexpr uid_t Nobody = 65534;
        if (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)
            ::_exit(2);
        ::_exit(action() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ::chmod(path.parent_path().c_str(), 0700);
    ::chmod(path.c_str(), 0600);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A file that is there but cannot be read is never replaced: a save would put
// the few keys just written in place of everything it holds.
TEST_F(ProfileTest, AFileThatCannotBeReadIsNeverSavedOver)
{
    const std::string held = "[s]\nPerson0=Alice\nPerson1=Bob\n";
    Folder.WriteFile("test.ini", held);
    const bool refused = RunWithUnreadableFile(Folder / "test.ini", [this] {
        auto file = ProfileFile::Load(Folder / "test.ini");
        file.Write("s", "WindowState", "1");
        return file.Unreadable() && file.ReadString("s", "Person0", "-") == "-" && !file.Save() &&
               file.Error().find("permission denied") != std::string::npos;
    });
    EXPECT_TRUE(refused);
    EXPECT_EQ(Folder.ReadFile("test.ini"), held);
    EXPECT_EQ(Folder.Listing(), "test.ini\n");
}

// Only a regular file of a profile's size is read, and without waiting: a FIFO
// would block the program before any window, /dev/zero would fill the memory.
// Each of them, and a folder, is a file that cannot be read, and is not replaced.
TEST_F(ProfileTest, OnlyARegularFileOfAProfilesSizeIsRead)
{
    const auto path = Folder / "test.ini";
    struct Case {
        const char* What;
        std::function<void()> Make;
        const char* Reason;
    };
    const Case cases[] = {
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, "not a regular file"},
        {"device", [&] { std::filesystem::create_symlink("/dev/zero", path); }, "not a regular file"},
        {"folder", [&] { std::filesystem::create_directory(path); }, "folder"},
        {"oversized", [&] { Folder.WriteFile("test.ini", "[s]\na=1\n" + std::string(ProfileSizeLimit, ';')); },
         "larger"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        std::filesystem::remove_all(path);
        c.Make();
        auto file = ProfileFile::Load(path);
        EXPECT_TRUE(file.Unreadable());
        EXPECT_NE(file.Error().find(c.Reason), std::string::npos) << file.Error();
        EXPECT_EQ(file.ReadInt("s", "a", 7), 7);
        file.Write("s", "a", "2");
        EXPECT_FALSE(file.Save());
        EXPECT_FALSE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)) &&
                     Folder.ReadFile("test.ini") == "[s]\na=2\n");
    }
    std::filesystem::remove_all(path);
    Folder.WriteFile("test.ini", "[s]\na=1\n" + std::string(ProfileSizeLimit - 100, ';'));
    EXPECT_FALSE(ProfileFile::Load(path).Unreadable()) << "a file within the limit is read";
}

// A save through a link (a dotfile manager keeps the real file elsewhere)
// replaces the link's target and keeps the link.
TEST_F(ProfileTest, ASaveFollowsALinkAndReplacesItsTarget)
{
    TempFolder elsewhere;
    elsewhere.WriteFile("real.ini", "[s]\na=1\n");
    std::filesystem::create_symlink(elsewhere / "real.ini", Folder / "test.ini");
    auto file = ProfileFile::Load(Folder / "test.ini");
    file.Write("s", "a", "2");
    ASSERT_TRUE(file.Save());
    EXPECT_TRUE(std::filesystem::is_symlink(Folder / "test.ini"));
    EXPECT_EQ(elsewhere.ReadFile("real.ini"), "[s]\na=2\n");
    EXPECT_EQ(elsewhere.Listing(), "real.ini\n");
}

// A linked file of another user stays theirs when it is saved, and a user who
// may write a file but not give it back to its owner does not replace it.
TEST_F(ProfileTest, ASaveKeepsTheOwnerAndGroupOfTheFileItReplaces)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a file of another user needs root to make";
    constexpr uid_t Nobody = 65534;
    TempFolder elsewhere;
    elsewhere.WriteFile("real.ini", "[s]\na=1\n");
    ASSERT_EQ(::chown((elsewhere / "real.ini").c_str(), Nobody, Nobody), 0);
    std::filesystem::create_symlink(elsewhere / "real.ini", Folder / "test.ini");
    auto linked = ProfileFile::Load(Folder / "test.ini");
    linked.Write("s", "a", "2");
    ASSERT_TRUE(linked.Save()) << linked.Error();
    struct stat status {};
    ASSERT_EQ(::stat((elsewhere / "real.ini").c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, Nobody);
    EXPECT_EQ(status.st_gid, Nobody);
    EXPECT_EQ(elsewhere.ReadFile("real.ini"), "[s]\na=2\n");

    // root's file in a folder that nobody may write to, the file writable by all.
    Folder.WriteFile("shared.ini", "[s]\na=1\n");
    ::chmod((Folder / "shared.ini").c_str(), 0666);
    ::chmod(Folder.Path().c_str(), 0777);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)
            ::_exit(2);
        auto shared = ProfileFile::Load(Folder / "shared.ini");
        shared.Write("s", "a", "2");
        ::_exit(!shared.Save() && shared.Error().find("owner and group cannot be kept") != std::string::npos ? 0 : 1);
    }
    int exit = -1;
    ASSERT_EQ(::waitpid(child, &exit, 0), child);
    EXPECT_TRUE(WIFEXITED(exit) && WEXITSTATUS(exit) == 0);
    ::chmod(Folder.Path().c_str(), 0700);
    EXPECT_EQ(Folder.ReadFile("shared.ini"), "[s]\na=1\n");
    ASSERT_EQ(::stat((Folder / "shared.ini").c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 0u);
    EXPECT_EQ(Folder.Listing(), "shared.ini\ntest.ini\n");
}

// A read-only file is not replaced, even by a user who may rename over it; an
// existing file keeps its mode without the set-user and set-group bits, a new
// one is the user's alone.
TEST_F(ProfileTest, ModesAreKeptAndAReadOnlyFileIsNotReplaced)
{
    auto readOnly = LoadFixture("[s]\na=1\n");
    ::chmod((Folder / "test.ini").c_str(), 0444);
    readOnly.Write("s", "a", "2");
    EXPECT_FALSE(readOnly.Save());
    EXPECT_NE(readOnly.Error().find("read-only"), std::string::npos) << readOnly.Error();
    EXPECT_EQ(Folder.ReadFile("test.ini"), "[s]\na=1\n");

    ::chmod((Folder / "test.ini").c_str(), 06640);
    auto shared = ProfileFile::Load(Folder / "test.ini");
    shared.Write("s", "a", "3");
    ASSERT_TRUE(shared.Save());
    struct stat status {};
    ASSERT_EQ(::stat((Folder / "test.ini").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);

    auto fresh = ProfileFile::Load(Folder / "new.ini");
    fresh.Write("s", "a", "1");
    ::umask(0);
    ASSERT_TRUE(fresh.Save());
    ::umask(022);
    ASSERT_EQ(::stat((Folder / "new.ini").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
}

// A save removes the temporary files of its own name that a writer killed
// half-way left, but none that a running writer holds, and no other file.
TEST_F(ProfileTest, ASaveRemovesTheLeftoversOfKilledSaves)
{
    for (const char* name : {".test.ini.aB3dE9", ".test.ini.000000", ".test.ini.Held01", ".test.ini.long123",
                             ".other.ini.aB3dE9", "test.ini.aB3dE9"})
        Folder.WriteFile(name, "[s]\na=half\n");
    const int held = ::open((Folder / ".test.ini.Held01").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    auto file = LoadFixture("[s]\na=1\n");
    file.Write("s", "a", "2");
    ASSERT_TRUE(file.Save());
    ::close(held);
    EXPECT_EQ(Folder.Listing(), ".other.ini.aB3dE9\n.test.ini.Held01\n.test.ini.long123\ntest.ini\ntest.ini.aB3dE9\n");
}

// Editors may put a UTF-8 byte-order mark at the top; it is no part of the first
// section's header, and it stays where it was.
TEST_F(ProfileTest, AByteOrderMarkIsSkippedAndKept)
{
    auto file = LoadFixture("\xEF\xBB\xBF[Ondulor]\nPerson0=Alice\n");
    EXPECT_EQ(file.ReadString("Ondulor", "Person0", "-"), "Alice");
    file.Write("Ondulor", "Person1", "Bob");
    ASSERT_TRUE(file.Save());
    EXPECT_EQ(Folder.ReadFile("test.ini"), "\xEF\xBB\xBF[Ondulor]\nPerson0=Alice\nPerson1=Bob\n");
}

TEST(WindowsDirectory, FollowsTheOverrideThenXdgThenHome)
{
    TempWindowsDirectory windir;
    EXPECT_EQ(GetWindowsDirectory(), windir.Path());
    EXPECT_EQ(ProfilePath("Ondulor.ini"), windir.Path() / "Ondulor.ini");
    EXPECT_EQ(ProfilePath("/etc/x.ini"), "/etc/x.ini");

    unsetenv("ONDULOR_WINDIR");
    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(GetWindowsDirectory(), "/cfg/ondulor");
    setenv("XDG_CONFIG_HOME", "relative", 1);
    setenv("HOME", "/home/u", 1);
    EXPECT_EQ(GetWindowsDirectory(), "/home/u/.config/ondulor");
}

} // namespace
