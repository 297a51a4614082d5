/*
 * Checks the mapping between DOS paths and host folders. The fixture points HOME at a temporary
 * folder, and the tests write a [drives] section and the folders they need before they build a
 * DosDrives from the profile and a program path. Most calls return 0 or an errno value, which the
 * tests compare directly. The last test works on the drives shared by the whole process instead,
 * so it has to reload them when it is done.
 */
#include "platform/dos/dosdrives.h"

#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>

namespace {

// A home folder and a disk folder, with a system profile that may map drives.
class DosDrivesTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (const char* home = std::getenv("HOME"))
            OldHome = home;
        setenv("HOME", Home.Path().c_str(), 1);
    }
    void TearDown() override
    {
        // HOME may have been unset before the test; then it is removed again rather than left as
        // an empty string.
        if (OldHome)
            setenv("HOME", OldHome->c_str(), 1);
        else
            unsetenv("HOME");
    }

    // Call this before Drives or ReloadDosDrives, which build the mapping; drives built earlier
    // keep what they had.
    void WriteDrives(const std::string& lines) { Windows.WriteFile("win.ini", "[drives]\n" + lines); }

    DosDrives Drives(const std::filesystem::path& program) { return DosDrives::FromSystemProfile(program); }

    TempWindowsDirectory Windows;
    TempFolder Home;
    TempFolder Disk;
    std::optional<std::string> OldHome;
};

TEST_F(DosDrivesTest, HomeIsDriveCAndTheProgramFolderBecomesDriveA)
{
    const DosDrives drives = Drives(Disk / "install");
    // The expected folder is made canonical because the temporary folder may itself be reached
    // through a symbolic link.
    EXPECT_EQ(drives.DriveFolder('C'), std::filesystem::canonical(Home.Path()));
    EXPECT_EQ(drives.DriveFolder('a'), std::filesystem::canonical(Disk.Path()));
    EXPECT_EQ(drives.DosPathOf(Disk / "install"), "A:\\install");
    EXPECT_EQ(drives.CurrentDrive(), 'A');
    EXPECT_EQ(drives.GetCurrentDirectory(), "A:\\");
    EXPECT_FALSE(drives.DriveFolder('B'));
}

TEST_F(DosDrivesTest, AProgramOnAMappedDriveGetsNoDriveOfItsOwn)
{
    // The program lies below the home folder, which is drive C already, so no letter is spent on
    // it.
    std::filesystem::create_directories(Home / "dist");
    const DosDrives drives = Drives(Home / "dist" / "install");
    EXPECT_FALSE(drives.DriveFolder('A'));
    EXPECT_EQ(drives.DosPathOf(Home / "dist" / "install"), "C:\\dist\\install");
    EXPECT_EQ(drives.GetCurrentDirectory(), "C:\\dist");
}

TEST_F(DosDrivesTest, TheProfileMapsDrivesAndTheProgramTakesTheNextFreeLetter)
{
    TempFolder other;
    // A and C are taken and the entry for D is refused, which leaves B as the first free letter
    // for the program's folder.
    WriteDrives("A=" + other.Path().string() + "\nC=" + Home.Path().string() + "\nD=relative/folder\n");
    const DosDrives drives = Drives(Disk / "install");
    EXPECT_EQ(drives.DriveFolder('A'), std::filesystem::canonical(other.Path()));
    EXPECT_FALSE(drives.DriveFolder('D')) << "a relative folder is no drive";
    EXPECT_EQ(drives.DosPathOf(Disk / "install"), "B:\\install");
}

TEST_F(DosDrivesTest, NestedDrivesNameAPathByTheInnermostDrive)
{
    std::filesystem::create_directories(Home / "games" / "bio");
    // G lies inside C, so games/bio could be C:\games\bio or G:\bio; the deeper root wins. The
    // host's root folder lies on neither drive and has no DOS path.
    WriteDrives("C=" + Home.Path().string() + "\nG=" + (Home / "games").string() + "\n");
    const DosDrives drives = Drives(Disk / "install");
    EXPECT_EQ(drives.DosPathOf(Home / "games" / "bio"), "G:\\bio");
    EXPECT_EQ(drives.DosPathOf(Home / "games"), "G:\\");
    EXPECT_EQ(drives.DosPathOf(Home.Path()), "C:\\");
    EXPECT_FALSE(drives.DosPathOf("/"));
}

TEST_F(DosDrivesTest, NamesMatchWithoutCaseAndNewNamesKeepTheirCase)
{
    Home.WriteFile("ONDULOR/Ondulor.dat", "data");
    const DosDrives drives = Drives(Disk / "install");
    std::filesystem::path host;
    ASSERT_EQ(drives.Resolve("c:\\ondulor\\ONDULOR.DAT", host), 0);
    EXPECT_EQ(host, std::filesystem::canonical(Home.Path()) / "ONDULOR" / "Ondulor.dat");
    // Only the first part exists, so it takes the spelling on disk, ONDULOR. New and Name.TXT
    // match nothing and stay as written. Forward slashes separate names as well.
    ASSERT_EQ(drives.Resolve("C:/Ondulor/New/Name.TXT", host), 0);
    EXPECT_EQ(host, std::filesystem::canonical(Home.Path()) / "ONDULOR" / "New" / "Name.TXT");
    EXPECT_TRUE(drives.CanOpenForReading("C:\\ONDULOR\\ondulor.dat"));
    EXPECT_FALSE(drives.CanOpenForReading("C:\\ONDULOR")) << "a directory is no file";
    EXPECT_FALSE(drives.CanOpenForReading("C:\\ONDULOR\\missing"));
}

TEST_F(DosDrivesTest, PathsThatLeaveTheirDriveOrNameNoDriveAreRefused)
{
    std::filesystem::create_directories(Home / "inside");
    // This link leads off drive C, and paths through it are refused even though its goal is drive
    // A. The link below stays inside the drive and is allowed.
    std::filesystem::create_directory_symlink(Disk.Path(), Home / "outside");
    std::filesystem::create_directory_symlink(Home / "inside", Home / "alias");
    const DosDrives drives = Drives(Disk / "install");
    // The .. steps are counted against the drive's root: inside\..\..\etc goes one down and two
    // up, so it leaves the drive. Q is a proper letter without a folder and gives ENODEV, while 1
    // is no letter at all and gives EINVAL.
    const struct {
        const char* Path;
        int Error;
    } cases[] = {
        {"C:\\..", EACCES},
        {"C:\\inside\\..\\..\\etc", EACCES},
        {"C:..", EACCES},
        {"C:\\outside\\file", EACCES},
        {"C:\\outside", EACCES},
        {"Q:\\ONDULOR", ENODEV},
        {"1:\\ONDULOR", EINVAL},
        {"C:\\a:b", EINVAL},
        {"C:\\alias\\file", 0},
        {"C:\\inside\\..\\inside\\.\\file", 0},
    };
    for (const auto& c : cases) {
        std::filesystem::path host;
        EXPECT_EQ(drives.Resolve(c.Path, host), c.Error) << c.Path;
    }
}

TEST_F(DosDrivesTest, EachDriveKeepsItsCurrentDirectory)
{
    std::filesystem::create_directories(Home / "Apps" / "Bio");
    Disk.WriteFile("file", "x");
    DosDrives drives = Drives(Disk / "install");
    EXPECT_EQ(drives.ChangeDirectory("c:\\apps"), 0);
    EXPECT_EQ(drives.GetCurrentDirectory('C'), "C:\\Apps");
    EXPECT_EQ(drives.GetCurrentDirectory(), "A:\\") << "changing a directory leaves the current drive";
    // Without a backslash after the colon the path starts at C's own current directory, \Apps,
    // although A is the current drive.
    EXPECT_EQ(drives.ChangeDirectory("C:bio"), 0);
    EXPECT_EQ(drives.GetCurrentDirectory('C'), "C:\\Apps\\Bio");
    EXPECT_EQ(drives.ChangeDirectory("C:\\missing"), ENOENT);
    EXPECT_EQ(drives.ChangeDirectory("A:\\file"), ENOTDIR);
    EXPECT_EQ(drives.ChangeDirectory("Q:\\"), ENODEV);
    EXPECT_EQ(drives.GetCurrentDirectory('C'), "C:\\Apps\\Bio") << "a failed change changes nothing";

    ASSERT_EQ(drives.SetCurrentDrive('c'), 0);
    std::filesystem::path host;
    // A name without a drive starts at the current directory of the current drive, now C; a
    // leading backslash starts at that drive's root instead.
    ASSERT_EQ(drives.Resolve("NEW", host), 0);
    EXPECT_EQ(host, std::filesystem::canonical(Home.Path()) / "Apps" / "Bio" / "NEW");
    ASSERT_EQ(drives.Resolve("\\NEW", host), 0);
    EXPECT_EQ(host, std::filesystem::canonical(Home.Path()) / "NEW");
    EXPECT_EQ(drives.SetCurrentDrive('Q'), ENODEV);
}

TEST_F(DosDrivesTest, MakingADirectoryGivesTheErrorNumber)
{
    Home.WriteFile("taken", "x");
    DosDrives drives = Drives(Disk / "install");
    EXPECT_EQ(drives.MakeDirectory("C:\\Ondulor"), 0);
    EXPECT_TRUE(std::filesystem::is_directory(Home / "Ondulor"));
    EXPECT_EQ(drives.MakeDirectory("C:\\ONDULOR"), EEXIST) << "names match without case";
    EXPECT_EQ(drives.MakeDirectory("C:\\TAKEN"), EEXIST);
    // Only the last directory of a path is made, so a missing parent is an error.
    EXPECT_EQ(drives.MakeDirectory("C:\\a\\b"), ENOENT);
    EXPECT_EQ(drives.MakeDirectory("C:\\"), EEXIST);
    EXPECT_EQ(drives.MakeDirectory("Q:\\X"), ENODEV);
    EXPECT_EQ(drives.MakeDirectory("C:\\..\\X"), EACCES);
}

TEST_F(DosDrivesTest, FilesAreDeletedByTheirDosPath)
{
    Home.WriteFile("Install.LOG", "log");
    const DosDrives drives = Drives(Disk / "install");
    EXPECT_EQ(drives.DeleteFile("C:\\INSTALL.LOG"), 0);
    EXPECT_FALSE(Home.ReadFile("Install.LOG"));
    EXPECT_EQ(drives.DeleteFile("C:\\INSTALL.LOG"), ENOENT);
}

TEST_F(DosDrivesTest, TheProcessDrivesFollowAReload)
{
    ReloadDosDrives(Disk / "DISK1" / "install");
    // With no drives in the profile, the program's folder DISK1 becomes the root of A. Once A is
    // mapped to the folder above it, the same program is found one level down.
    EXPECT_EQ(GetDosModuleFileName(), "A:\\install");
    WriteDrives("A=" + Disk.Path().string() + "\n");
    ReloadDosDrives(Disk / "DISK1" / "install");
    EXPECT_EQ(GetDosModuleFileName(), "A:\\DISK1\\install");
    // The shared drives outlive the test, so they are reloaded without its program path.
    ReloadDosDrives();
}

} // namespace
