#include "platform/atomicfile.h"
#include "platform/privateprofile.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>
#include "tests/support/readonlyfolder.h"

namespace {

class ProfileTest : public testing::Test {
protected:
    void TearDown() override { SetAtomicWriteFaultForTesting(std::nullopt); }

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

TEST_F(ProfileTest, AFailedSaveAtAnyStepLeavesTheOldFileWhole)
{
    const std::string old = "[s]\na=1\n";
    for (auto step : {AtomicWriteStep::CreateTemporary, AtomicWriteStep::Write, AtomicWriteStep::Flush,
                      AtomicWriteStep::Close, AtomicWriteStep::Rename}) {
        auto file = LoadFixture(old);
        file.Write("s", "a", "2");
        SetAtomicWriteFaultForTesting(step);
        EXPECT_FALSE(file.Save());
        SetAtomicWriteFaultForTesting(std::nullopt);
        EXPECT_EQ(Folder.ReadFile("test.ini"), old);
        EXPECT_EQ(Folder.Listing(), "test.ini\n") << "no temporary file is left behind";
    }
}

TEST_F(ProfileTest, AReadOnlyFolderFailsTheSaveAndKeepsTheFile)
{
    auto file = LoadFixture("[s]\na=1\n");
    file.Write("s", "a", "2");
    EXPECT_FALSE(RunWithReadOnlyFolder(Folder.Path(), [&] { return file.Save(); }));
    EXPECT_EQ(Folder.ReadFile("test.ini"), "[s]\na=1\n");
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

TEST(OneCallForms, ReadAndWriteTheNamedFile)
{
    TempWindowsDirectory windir;
    EXPECT_TRUE(WritePrivateProfileString("s", "k", "5", "one.ini"));
    EXPECT_EQ(GetPrivateProfileInt("s", "k", 0, "one.ini"), 5);
    EXPECT_TRUE(WritePrivateProfileString("s", "k", std::nullopt, "one.ini"));
    EXPECT_EQ(GetPrivateProfileString("s", "k", "gone", "one.ini"), "gone");
}

} // namespace
