#include "platform/dos/dosdrives.h"
#include "platform/dos/loadedlibrary.h"
#include "platform/dos/verdll/versioninstaller.h"
#include "platform/dos/verinstallfile.h"

#include "tests/support/smallfilesystem.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <algorithm>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// The built version library, loaded from a system directory, installing from a
// disk on drive A into the home folder on drive C.
class VerDllTest : public testing::Test {
protected:
    void SetUp() override
    {
        // S gives the system folder a DOS path; a folder on no drive would have none.
        Windows.WriteFile("win.ini", "[drives]\nA=" + Disk.Path().string() + "\nC=" + Home.Path().string() +
                                         "\nS=" + System.Path().string() + "\n[windows]\nSystemDirectory=" +
                                         System.Path().string() + "\n");
        std::filesystem::copy_file(ONDULOR_VERDLL_PATH, System / "VER.DLL");
        // The profile and the copied library must be in place before this, because the load below
        // searches by the drives and the system directory set here.
        ReloadDosDrives(Disk / "install");
        Library = LoadedLibrary::Load(VerLibraryName);
        // A failed ASSERT leaves SetUp at once, so the next line never uses an empty Library.
        ASSERT_TRUE(Library);
        Entry = reinterpret_cast<VerInstallFileProc>(Library->ProcAddress(VerInstallFileEntry));
        ASSERT_NE(Entry, nullptr);
        std::filesystem::create_directories(Home / "ONDULOR");
    }
    void TearDown() override { ReloadDosDrives(); }

    std::uint32_t Install(const char* source, const char* target, const char* destDir = "C:\\ONDULOR\\",
                          std::uint16_t size = 257)
    {
        // The buffer really has 257 bytes whatever size says. A test can thus announce a smaller
        // one without the risk of a write past the end.
        TmpName.assign(257, '\0');
        TmpSize = size;
        // The size goes in as the buffer's length and comes back changed; the source directory is
        // always drive A.
        return Entry(VerForceInstall, source, target, "A:", destDir, destDir, TmpName.data(), &TmpSize);
    }
    // Stops at the first zero byte, so the padding of the buffer does not count.
    std::string Tmp() const { return TmpName.c_str(); }

    TempWindowsDirectory Windows;
    TempFolder Home;
    TempFolder Disk;
    TempFolder System;
    std::optional<LoadedLibrary> Library;
    // Points into the loaded library and is usable only as long as that stays loaded.
    VerInstallFileProc Entry = nullptr;
    std::string TmpName;
    std::uint16_t TmpSize = 0;
};

TEST_F(VerDllTest, CopiesTheSourceUnderTheTargetNameAndKeepsItsMode)
{
    Disk.WriteFile("ONDULOR.EX_", "program");
    ::chmod((Disk / "ONDULOR.EX_").c_str(), 0755);
    EXPECT_EQ(Install("ondulor.ex_", "Ondulor"), 0u);
    struct stat info{};
    ASSERT_EQ(::stat((Home / "ONDULOR" / "Ondulor").c_str(), &info), 0);
    // The mask drops the file type bits, which st_mode holds as well.
    EXPECT_EQ(info.st_mode & 0777, 0755u);
    std::ifstream in(Home / "ONDULOR" / "Ondulor");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "program");
    // Nothing but the installed file is left in the directory.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Home / "ONDULOR"), {}), 1);
}

TEST_F(VerDllTest, ReplacesAnExistingFileWhateverItsCase)
{
    Disk.WriteFile("Ondulor.dat", "new");
    Home.WriteFile("ONDULOR/ONDULOR.DAT", "old");
    EXPECT_EQ(Install("Ondulor.dat", "Ondulor.dat"), 0u);
    // The old file keeps its own spelling and gets the new contents; no second file appears under
    // the requested spelling.
    EXPECT_EQ(Home.ReadFile("ONDULOR/ONDULOR.DAT"), "new");
    EXPECT_FALSE(Home.ReadFile("ONDULOR/Ondulor.dat"));
}

TEST_F(VerDllTest, FailuresReportTheirOwnBits)
{
    Disk.WriteFile("Ondulor.dat", "data");
    // A pipe is no file to copy: reading it would wait for a writer for ever.
    ASSERT_EQ(::mkfifo((Disk / "PIPE.DAT").c_str(), 0600), 0);
    // NOWHERE lies on a mapped drive, so that case fails only when the temporary file is to be
    // made. An unmapped drive or a path with .. is refused as a path.
    const struct {
        const char* Source;
        const char* Target;
        const char* DestDir;
        std::uint32_t Result;
    } cases[] = {
        {"MISSING.DAT", "Ondulor.dat", "C:\\ONDULOR\\", VerCannotReadSource},
        {"PIPE.DAT", "Ondulor.dat", "C:\\ONDULOR\\", VerCannotReadSource},
        {"Ondulor.dat", "Ondulor.dat", "C:\\NOWHERE\\", VerCannotCreateTemporary},
        {"Ondulor.dat", "..\\Ondulor.dat", "C:\\ONDULOR\\", VerInvalidPath},
        {"..\\secret", "Ondulor.dat", "C:\\ONDULOR\\", VerInvalidPath},
        {"Ondulor.dat", "Ondulor.dat", "Q:\\ONDULOR\\", VerInvalidPath},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Install(c.Source, c.Target, c.DestDir), c.Result) << c.Source << " " << c.Target << " " << c.DestDir;
        EXPECT_EQ(Tmp(), "");
    }
    // Checked after the loop, so it covers all the failed installs together.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Home / "ONDULOR"), {}), 0);
}

TEST_F(VerDllTest, ACopyThatCannotTakeItsNameIsLeftAndNamed)
{
    Disk.WriteFile("Ondulor.dat", "data");
    // A directory that is not empty stands under the target name. The copy itself succeeds, but a
    // file cannot be renamed over it.
    std::filesystem::create_directories(Home / "ONDULOR" / "Ondulor.dat" / "inner");
    const std::uint32_t result = Install("Ondulor.dat", "Ondulor.dat");
    EXPECT_EQ(result, VerTemporaryFileLeft | VerCannotRename);
    ASSERT_EQ(Tmp().rfind("C:\\ONDULOR\\~V", 0), 0u) << Tmp();
    // The size handed back includes the closing zero byte.
    EXPECT_EQ(TmpSize, Tmp().size() + 1);
    std::filesystem::path host;
    // The name is a DOS path and has to go through the same drives to be opened on the host.
    ASSERT_EQ(TheDosDrives().Resolve(Tmp(), host), 0);
    std::ifstream in(host);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "data");
}

TEST_F(VerDllTest, ACopyWhoseNameDoesNotFitIsRemovedInstead)
{
    Disk.WriteFile("Ondulor.dat", "data");
    std::filesystem::create_directories(Home / "ONDULOR" / "Ondulor.dat" / "inner");
    // The temporary name starts with C:\ONDULOR\~V, 13 characters, so it cannot fit in 8. The copy
    // could not be named to the caller, and the bit for a file left behind is missing from the
    // result.
    EXPECT_EQ(Install("Ondulor.dat", "Ondulor.dat", "C:\\ONDULOR\\", 8), VerCannotRename | VerBufferTooSmall);
    // The one entry is the directory that blocks the name.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Home / "ONDULOR"), {}), 1);
}

// The names in the target directory, sorted.
std::vector<std::string> NamesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::ranges::sort(names);
    return names;
}

// An installer killed while it copies leaves its partial copy; the next one
// removes it, but neither the copy of an installer still copying (held locked)
// nor a file that only looks like one.
TEST_F(VerDllTest, AKilledCopyLeavesAPartialFileThatTheNextRunRemoves)
{
    const std::filesystem::path target = Home / "ONDULOR";
    {
        // Large enough that the copy is still writing when it is killed.
        std::ofstream big(Disk / "BIG.DAT", std::ios::binary);
        big.seekp(64 << 20);
        big.put('x');
    }
    bool left = false;
    for (int attempt = 0; attempt < 5 && !left; ++attempt) {
        const int watch = ::inotify_init1(IN_CLOEXEC);
        ASSERT_GE(::inotify_add_watch(watch, target.c_str(), IN_CREATE), 0);
        const pid_t installer = ::fork();
        if (installer == 0)
            ::_exit(static_cast<int>(Install("BIG.DAT", "BIG.DAT")));
        alignas(inotify_event) char event[sizeof(inotify_event) + NAME_MAX + 1];
        ASSERT_GT(::read(watch, event, sizeof(event)), 0);
        ::kill(installer, SIGKILL);
        ::waitpid(installer, nullptr, 0);
        ::close(watch);
        left = NamesIn(target).size() == 1 && NamesIn(target)[0].starts_with("~V");
        std::filesystem::remove(target / "BIG.DAT");
    }
    ASSERT_TRUE(left) << "no copy was caught half-way";
    const std::string partial = NamesIn(target)[0];

    // Another installer's copy, still held, and names of other files.
    Home.WriteFile("ONDULOR/~VHELD1.TMP", "held");
    Home.WriteFile("ONDULOR/~VSHORT.TMP", "mine");
    Home.WriteFile("ONDULOR/~V123456.BAK", "mine");
    const int held = ::open((target / "~VHELD1.TMP").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    const pid_t other = ::fork();
    if (other == 0) {
        // The lock is the open file's: this child holds it as long as it runs.
        ::pause();
        ::_exit(0);
    }
    ::close(held);

    Disk.WriteFile("Ondulor.dat", "data");
    EXPECT_EQ(Install("Ondulor.dat", "Ondulor.dat"), 0u);
    EXPECT_EQ(NamesIn(target), (std::vector<std::string>{"Ondulor.dat", "~V123456.BAK", "~VHELD1.TMP", "~VSHORT.TMP"}))
        << "the partial copy was " << partial;
    ::kill(other, SIGKILL);
    ::waitpid(other, nullptr, 0);
}

// A real full disk: small file systems of a child process mounted over the
// target directory or the root of its drive. An old file in the target is kept
// whole when the new one does not fit, and nothing half copied is left; the
// space that counts is the target's own, wherever the drive's root lies.
struct FullDiskCase {
    const char* Name;
    const char* Mount;         // below the home folder (drive C); "" for its root
    const char* Options;
    bool Fill;                 // fill that file system before the copy
    const char* TargetOptions; // a roomy file system of the target's own, or none
    std::uint32_t Result;
    const char* Target;        // what ONDULOR.DAT holds afterwards
};

TEST_F(VerDllTest, AFullDiskGetsTheOutOfSpaceBitAndKeepsTheOldFile)
{
    // 256 KiB is more than a 64k file system holds and fits easily in one of 1m.
    const std::string big(256 * 1024, 'n');
    Disk.WriteFile("big.dat", big);
    // With nr_inodes=2 the mounted root takes one entry and the old file the other, so the copy
    // fails for want of an entry though there is plenty of space. In the last row only the drive's
    // root is full, and the copy must succeed.
    const FullDiskCase cases[] = {
        {"a full target", "ONDULOR", "size=64k", true, nullptr, VerOutOfSpace, "old"},
        {"a target too small for the file", "ONDULOR", "size=64k", false, nullptr, VerOutOfSpace, "old"},
        {"a target without a free file entry", "ONDULOR", "size=1m,nr_inodes=2", false, nullptr, VerOutOfSpace,
         "old"},
        {"a full drive holding the target", "", "size=64k", true, nullptr, VerOutOfSpace, "old"},
        {"a full drive with a roomy target", "", "size=64k", true, "size=1m", 0, "new"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::filesystem::path target = Home / "ONDULOR";
        const std::filesystem::path mounted = *c.Mount ? target : Home.Path();
        // The child's memory is its own: Tmp() has to be read inside the function, and the results
        // return as one string instead of through expectations.
        const auto run = RunOnSmallFileSystem(mounted, c.Options, [&] {
            // A mount over the home folder hides the directory that SetUp made, so it is made
            // again.
            std::filesystem::create_directories(target);
            // This mount must come before the old file is written, or it would hide that file.
            if (c.TargetOptions != nullptr && !MountSmallFileSystem(target, c.TargetOptions))
                return std::string("no second file system");
            // Written before the filling, while there is still room for it.
            Home.WriteFile("ONDULOR/ONDULOR.DAT", "old");
            if (c.Fill)
                FillFileSystem(mounted);
            std::string report = "result " + std::to_string(Install("big.dat", "ONDULOR.DAT")) + "\n";
            // A missing file reads as empty and so matches neither expected text.
            const std::string text = Home.ReadFile("ONDULOR/ONDULOR.DAT").value_or("");
            // The long contents are reported as one word to keep a failure message readable.
            report += "target " + std::string(text == big ? "new" : text) + "\nleft " + Tmp() + "\n";
            // Any other entry adds a line to the report, which makes the comparison at the end
            // fail.
            for (const auto& entry : std::filesystem::directory_iterator(target))
                if (entry.path().filename() != ".filler" && entry.path().filename() != "ONDULOR.DAT")
                    report += "also " + entry.path().filename().string() + "\n";
            return report;
        });
        // Where the child cannot mount anything, the whole test is skipped, not just this row.
        if (!run.Report)
            GTEST_SKIP() << "no small file system to fill: " << run.NoRunReason;
        EXPECT_EQ(*run.Report, "result " + std::to_string(c.Result) + "\ntarget " + c.Target + "\nleft \n");
    }
}

TEST(VersionInstaller, LackOfSpaceHasItsOwnBit)
{
    EXPECT_EQ(ResultOfWriteError(ENOSPC), VerOutOfSpace);
    // A used-up quota counts as lack of space, just like a full disk.
    EXPECT_EQ(ResultOfWriteError(EDQUOT), VerOutOfSpace);
    EXPECT_EQ(ResultOfWriteError(EIO), VerCannotWriteTemporary);
    EXPECT_TRUE(FitsOnDrive(100, 100));
    EXPECT_FALSE(FitsOnDrive(101, 100));
    // When the free space is unknown, the size is no reason to refuse the copy.
    EXPECT_TRUE(FitsOnDrive(101, std::nullopt));
}

TEST(VersionInstaller, DirectoriesAndNamesJoinWithOneBackslash)
{
    // The added backslash matters after a bare drive: A:X would start at the drive's current
    // directory, A:\X at its root.
    EXPECT_EQ(JoinDosPath("A:", "X"), "A:\\X");
    EXPECT_EQ(JoinDosPath("A:\\DISK1", "X"), "A:\\DISK1\\X");
    EXPECT_EQ(JoinDosPath("C:\\ONDULOR\\", "X"), "C:\\ONDULOR\\X");
}

} // namespace
