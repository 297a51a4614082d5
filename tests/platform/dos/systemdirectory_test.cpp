/*
 * Checks which folder serves as the system directory and how libraries are searched for there.
 * Configure writes a fresh profile and then reloads the process's drives, and both
 * GetSystemDirectory and LoadedLibrary::Load are tested against that state. TearDown reloads once
 * more so that a test's folders do not stay behind as drives.
 */
#include "platform/dos/loadedlibrary.h"
#include "platform/dos/systemdirectory.h"
#include "platform/dos/dosdrives.h"
#include "platform/dos/verinstallfile.h"

#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

namespace {

class SystemDirectoryTest : public testing::Test {
protected:
    void TearDown() override { ReloadDosDrives(); }

    void Configure(const std::string& windowsLines)
    {
        // The whole profile is replaced, so a second call drops the earlier setting. The caller's
        // lines come last because they belong to [windows].
        Windows.WriteFile("win.ini", "[drives]\nA=" + Disk.Path().string() + "\nC=" + Home.Path().string() +
                                         "\n[windows]\n" + windowsLines);
        ReloadDosDrives(Disk / "install");
    }

    TempWindowsDirectory Windows;
    TempFolder Home;
    TempFolder Disk;
};

TEST_F(SystemDirectoryTest, ByDefaultItIsTheProgramFolder)
{
    Configure("");
    EXPECT_EQ(GetSystemDirectoryFolder(), Disk.Path());
    EXPECT_EQ(GetSystemDirectory(), "A:") << "a drive's root has no final backslash";
}

TEST_F(SystemDirectoryTest, TheSettingNamesAHostFolder)
{
    std::filesystem::create_directories(Home / "WINDOWS" / "SYSTEM");
    Configure("SystemDirectory=" + (Home / "WINDOWS" / "SYSTEM").string() + "\n");
    EXPECT_EQ(GetSystemDirectory(), "C:\\WINDOWS\\SYSTEM");
    TempFolder elsewhere;
    // The folder is on neither A nor C, the two mapped drives.
    Configure("SystemDirectory=" + elsewhere.Path().string() + "\n");
    EXPECT_EQ(GetSystemDirectory(), "") << "a folder on no drive has no DOS path";
}

TEST_F(SystemDirectoryTest, LibrariesAreFoundByNameInTheSystemDirectory)
{
    // The copy has a lower-case name on purpose, so that the load below must match without case.
    std::filesystem::copy_file(ONDULOR_VERDLL_PATH, Home / "ver.dll");
    Configure("SystemDirectory=" + Home.Path().string() + "\n");
    auto library = LoadedLibrary::Load(VerLibraryName);
    ASSERT_TRUE(library) << "the name matches without case";
    EXPECT_NE(library->ProcAddress(VerInstallFileEntry), nullptr);
    EXPECT_EQ(library->ProcAddress("NoSuchEntry"), nullptr);
    EXPECT_TRUE(LoadedLibrary::Load("C:\\VER.DLL"));
    EXPECT_FALSE(LoadedLibrary::Load("MISSING.DLL"));

    Home.WriteFile("BROKEN.DLL", "not a library");
    EXPECT_FALSE(LoadedLibrary::Load("BROKEN.DLL"));
}

TEST_F(SystemDirectoryTest, TheFirstLibraryFoundIsTheOneLoadedEvenWhenBroken)
{
    // The program folder holds a good copy, the system directory a broken one.
    std::filesystem::copy_file(ONDULOR_VERDLL_PATH, Disk / "VER.DLL");
    Home.WriteFile("VER.DLL", "not a library");
    Configure("SystemDirectory=" + Home.Path().string() + "\n");
    // Loading would succeed if the search went on to the good copy, so the failure shows that the
    // system directory comes first and that a broken file there ends the search.
    EXPECT_FALSE(LoadedLibrary::Load(VerLibraryName));
}

} // namespace
