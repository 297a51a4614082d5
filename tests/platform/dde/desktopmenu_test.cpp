/*
 * Tests the desktop menu from the bottom up: first the functions that turn names and paths into
 * file ids, Exec lines and string values, then the files a DesktopMenu writes for groups and their
 * items. The file tests run in a MenuEnvironment, whose temporary folders DesktopMenuFolders reads
 * from the environment. A group has to be created before items are added to it. Written files are
 * compared as text and, where the validator is installed, checked by it too.
 */
#include "platform/dde/desktopmenu.h"

#include "tests/platform/dde/menuenvironment.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

struct IdCase {
    const char* Name;
    const char* Expected; // the id, or its part before the hash when Hashed
    bool Hashed;
};

class DesktopIds : public testing::TestWithParam<IdCase> {};

TEST_P(DesktopIds, HoldOnlySafeCharacters)
{
    const std::string id = DesktopIdPart(GetParam().Name);
    if (GetParam().Hashed) {
        // A hashed id is the expected part, a dash and six more characters: "My App" gives my_app,
        // 6 characters, so the id has 13 and its dash stands at index 6. The size is asserted
        // first because size() - 7 would wrap round on a shorter id.
        ASSERT_EQ(id.size(), std::string(GetParam().Expected).size() + 7) << id;
        EXPECT_EQ(id.substr(0, id.size() - 7), GetParam().Expected);
        EXPECT_EQ(id[id.size() - 7], '-');
    } else {
        EXPECT_EQ(id, GetParam().Expected);
    }
    // This also covers the six characters after the dash, which no case spells out.
    for (const char c : id)
        EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-') << id;
}

// Lower-casing alone adds no hash, as Ondulor shows, but a replaced character or the x put before
// a leading digit does.
INSTANTIATE_TEST_SUITE_P(DesktopMenu, DesktopIds,
                         testing::Values(IdCase{"Ondulor", "ondulor", false}, IdCase{"my-app_2", "my-app_2", false},
                                         IdCase{"My App", "my_app", true}, IdCase{"../../etc", "______etc", true},
                                         IdCase{"a/b.desktop", "a_b_desktop", true},
                                         IdCase{"3D Chart", "x3d_chart", true}));

TEST(DesktopIds, NamesThatLookAlikeStayApart)
{
    // Both names turn into a_b once the odd character is replaced, so the hash has to tell them
    // apart.
    EXPECT_NE(DesktopIdPart("a b"), DesktopIdPart("a/b"));
    EXPECT_NE(DesktopIdPart("A B"), DesktopIdPart("a_b"));
    EXPECT_EQ(DesktopIdPart(""), "");
}

struct EscapeCase {
    const char* Raw;
    const char* Exec;
};

class ExecValues : public testing::TestWithParam<EscapeCase> {};

// Two layers are applied in this order. Quoting puts a backslash before a dollar sign, and the
// string escaping then doubles that backslash, so $x ends up with two. One backslash in a path
// becomes two by quoting and four by escaping.
TEST_P(ExecValues, QuoteThenEscape)
{
    EXPECT_EQ(DesktopExecValue(GetParam().Raw), GetParam().Exec);
}

// In the last case a shell receives the path as $0 and executes it. The percent sign is doubled
// because a single one starts a field code in an Exec line.
INSTANTIATE_TEST_SUITE_P(DesktopMenu, ExecValues,
                         testing::Values(EscapeCase{"/home/user/ONDULOR/Ondulor", "\"/home/user/ONDULOR/Ondulor\""},
                                         EscapeCase{"/opt/W $x/prog", "\"/opt/W \\\\$x/prog\""},
                                         EscapeCase{"/a\"b/`c`", "\"/a\\\\\"b/\\\\`c\\\\`\""},
                                         EscapeCase{"/a\\b", "\"/a\\\\\\\\b\""},
                                         EscapeCase{"/100%/p", "\"/bin/sh\" -c \"exec \\\\\"\\\\$0\\\\\"\" \"/100%%/p\""}));

TEST(DesktopStrings, EscapeBackslashesBreaksAndALeadingBlank)
{
    EXPECT_EQ(DesktopStringValue("a\\b\nc\td\re"), "a\\\\b\\nc\\td\\re");
    // The first blank becomes \s, while the one between x and y stays as it is.
    EXPECT_EQ(DesktopStringValue(" x y", LeadingBlank::Escape), "\\sx y");
    EXPECT_EQ(DesktopStringValue(" x", LeadingBlank::Keep), " x");
}

class DesktopMenuFiles : public testing::Test {
protected:
    // Members are initialised in the order they are declared, so Environment must stay first: Menu
    // reads the variables it sets, and Program is built from its home folder.
    MenuEnvironment Environment;
    DesktopMenu Menu{*DesktopMenuFolders::FromEnvironment()};
    fs::path Program = Environment.Home() / "ONDULOR" / "Ondulor";
};

TEST_F(DesktopMenuFiles, FoldersComeFromTheEnvironment)
{
    auto folders = DesktopMenuFolders::FromEnvironment();
    ASSERT_TRUE(folders);
    EXPECT_EQ(folders->Applications, Environment.Data() / "applications");
    EXPECT_EQ(folders->DesktopDirectories, Environment.Data() / "desktop-directories");
    EXPECT_EQ(folders->MergedMenus, Environment.Config() / "menus" / "applications-merged");

    // Relative or empty values count as unset.
    Environment.Set("XDG_DATA_HOME", "relative/data");
    Environment.Set("XDG_CONFIG_HOME", "");
    // The folders are read again because an earlier result keeps the paths it was built with. Both
    // now fall back to the defaults below HOME.
    folders = DesktopMenuFolders::FromEnvironment();
    ASSERT_TRUE(folders);
    EXPECT_EQ(folders->Applications, Environment.Home() / ".local" / "share" / "applications");
    EXPECT_EQ(folders->MergedMenus, Environment.Home() / ".config" / "menus" / "applications-merged");

    // With neither XDG variable usable and no HOME, there is nothing to derive the folders from.
    Environment.Set("HOME", std::nullopt);
    EXPECT_FALSE(DesktopMenuFolders::FromEnvironment());
}

TEST_F(DesktopMenuFiles, AGroupWithOneLauncherIsWrittenExactly)
{
    ASSERT_TRUE(Menu.CreateGroup("Ondulor"));
    ASSERT_TRUE(Menu.GroupExists("Ondulor"));
    // The null image means no icon, which is why the launcher text below has no Icon line.
    ASSERT_TRUE(Menu.AddItem("Ondulor", "Ondulor", Program, QImage()));

    const fs::path launcher = Environment.Data() / "applications" / "ondulor-ondulor.desktop";
    const fs::path directory = Environment.Data() / "desktop-directories" / "ondulor-ondulor.directory";
    const fs::path menu = Environment.Config() / "menus" / "applications-merged" / "user-ondulor-ondulor.menu";
    const std::string home = Environment.Home().string();
    // Exec holds the program quoted, TryExec holds it plain, and Path is the folder it lies in.
    EXPECT_EQ(ReadWholeFile(launcher), "[Desktop Entry]\nType=Application\nVersion=1.0\nName=Ondulor\n"
                                       "Exec=\"" + home + "/ONDULOR/Ondulor\"\nTryExec=" + home +
                                           "/ONDULOR/Ondulor\nPath=" + home + "/ONDULOR\nTerminal=false\n");
    EXPECT_EQ(ReadWholeFile(directory), "[Desktop Entry]\nType=Directory\nVersion=1.0\nName=Ondulor\n");
    EXPECT_EQ(ReadWholeFile(menu),
              "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
              "    \"http://www.freedesktop.org/standards/menu-spec/menu-1.0.dtd\">\n"
              "<Menu>\n    <Name>Applications</Name>\n    <Menu>\n        <Name>ondulor-ondulor</Name>\n"
              "        <Directory>ondulor-ondulor.directory</Directory>\n        <Include>\n"
              "            <Filename>ondulor-ondulor.desktop</Filename>\n        </Include>\n    </Menu>\n</Menu>\n");

    for (const fs::path& file : {launcher, directory}) {
        // Without the validator this loop checks nothing, and the exact comparisons above carry
        // the test.
        if (const auto result = ValidateDesktopFile(file)) {
            EXPECT_TRUE(result->Passed) << file << ": " << result->Output;
        }
    }
}

TEST_F(DesktopMenuFiles, AwkwardNamesAndPathsStillValidate)
{
    // The leading blank and the backslash test the Name value, while the dollar sign, quotes and
    // backticks in the path test Exec.
    const std::string group = " Bio \\ rhythm";
    const fs::path program = Environment.Home() / "W $x \"q\"" / "prog`1`";
    ASSERT_TRUE(Menu.CreateGroup(group));
    ASSERT_TRUE(Menu.AddItem(group, group, program, QImage()));
    const fs::path launcher = Menu.LauncherFile(group);
    EXPECT_EQ(launcher.parent_path(), Environment.Data() / "applications");
    EXPECT_NE(ReadWholeFile(launcher).find("Name=\\sBio \\\\ rhythm\n"), std::string::npos);
    for (const fs::path& file : {launcher, Menu.DirectoryFile(group)}) {
        if (const auto result = ValidateDesktopFile(file)) {
            EXPECT_TRUE(result->Passed) << file << ": " << result->Output;
        }
    }
}

TEST_F(DesktopMenuFiles, ReopeningAGroupKeepsItsLaunchersAndAnItemIsReplaced)
{
    ASSERT_TRUE(Menu.CreateGroup("Ondulor"));
    ASSERT_TRUE(Menu.AddItem("Ondulor", "Ondulor", Program, QImage()));
    ASSERT_TRUE(Menu.AddItem("Ondulor", "Readme", Environment.Home() / "readme", QImage()));
    // Creating the group a second time must not empty its menu file; the readme entry checked
    // below was added before this call.
    ASSERT_TRUE(Menu.CreateGroup("Ondulor"));
    ASSERT_TRUE(Menu.AddItem("Ondulor", "Ondulor", Environment.Home() / "NEW" / "Ondulor", QImage()));

    const std::string menu = ReadWholeFile(Menu.MenuFile("Ondulor"));
    EXPECT_NE(menu.find("<Filename>ondulor-ondulor.desktop</Filename>\n            "
                        "<Filename>ondulor-readme.desktop</Filename>\n        </Include>"),
              std::string::npos)
        << menu;
    // The first and last places found are equal when the name occurs once. They would also be
    // equal if it were missing, which the check before this one rules out.
    EXPECT_EQ(menu.find("ondulor-ondulor.desktop"), menu.rfind("ondulor-ondulor.desktop")) << "listed once";
    EXPECT_NE(ReadWholeFile(Menu.LauncherFile("Ondulor")).find("/NEW/Ondulor"), std::string::npos);
    std::size_t launchers = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(Environment.Data() / "applications"))
        ++launchers;
    EXPECT_EQ(launchers, 2u) << "no temporary file is left";
}

TEST_F(DesktopMenuFiles, AnItemNeedsAnExistingGroup)
{
    EXPECT_FALSE(Menu.GroupExists("Ondulor"));
    EXPECT_FALSE(Menu.AddItem("Ondulor", "Ondulor", Program, QImage()));
    EXPECT_FALSE(fs::exists(Menu.LauncherFile("Ondulor")));
}

TEST_F(DesktopMenuFiles, AFolderThatIsAFileMakesTheMenuUnwritable)
{
    EXPECT_TRUE(Menu.IsWritable()) << "missing folders below a writable one are fine";
    fs::create_directories(Environment.Data());
    // The unnamed stream is closed at the end of this statement, so a plain file stands where the
    // launcher folder should be before the next check.
    std::ofstream(Environment.Data() / "applications") << "not a folder";
    EXPECT_FALSE(Menu.IsWritable());
    // The group can still be created because its files go to other folders; adding the item fails
    // because its launcher belongs in the blocked one.
    ASSERT_TRUE(Menu.CreateGroup("Ondulor"));
    EXPECT_FALSE(Menu.AddItem("Ondulor", "Ondulor", Program, QImage()));
}

TEST_F(DesktopMenuFiles, AnIconIsWrittenAndNamed)
{
    QImage icon(48, 48, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    ASSERT_TRUE(Menu.CreateGroup("Ondulor"));
    ASSERT_TRUE(Menu.AddItem("Ondulor", "Ondulor", Program, icon));
    // The size folder follows from the image, 48 by 48 pixels, and the launcher names the icon by
    // its full path.
    const fs::path iconFile = Environment.Data() / "icons" / "hicolor" / "48x48" / "apps" / "ondulor-ondulor.png";
    EXPECT_TRUE(fs::is_regular_file(iconFile));
    EXPECT_NE(ReadWholeFile(Menu.LauncherFile("Ondulor")).find("Icon=" + iconFile.string() + "\n"),
              std::string::npos);
    if (const auto result = ValidateDesktopFile(Menu.LauncherFile("Ondulor"))) {
        EXPECT_TRUE(result->Passed) << result->Output;
    }
}

} // namespace
