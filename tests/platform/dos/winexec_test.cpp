/*
 * Points drive C at a temporary folder through a temporary win.ini and starts programs there by
 * their DOS paths. SetUp writes the ini before it reloads the drive table.
 */
#include "platform/dos/winexec.h"

#include "platform/dos/dosdrives.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class WinExecTest : public testing::Test {
protected:
    void SetUp() override
    {
        Windows.WriteFile("win.ini", "[drives]\nC=" + Home.Path().string() + "\n");
        ReloadDosDrives(Home / "install");
    }
    void TearDown() override { ReloadDosDrives(); }

    TempWindowsDirectory Windows;
    TempFolder Home;
};

TEST_F(WinExecTest, AMissingProgramIsNotStarted)
{
    EXPECT_EQ(WinExec("C:\\ONDULOR\\Ondulor", SW_SHOWNORMAL), WinExecFileNotFound);
    EXPECT_EQ(WinExec("", SW_SHOWNORMAL), WinExecFileNotFound);
    // Climbing above the root of the drive gives the same answer as a missing file.
    EXPECT_EQ(WinExec("C:\\..\\bin\\sh", SW_SHOWNORMAL), WinExecFileNotFound);
}

// The started program writes its folder and arguments into a pipe; reading the pipe
// waits for it without any clock.
TEST_F(WinExecTest, StartsTheProgramByItsDosPathInItsOwnFolder)
{
    const auto pipe = Home / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    Home.WriteFile("ONDULOR/Ondulor", "#!/bin/sh\necho \"$(pwd) $*\" > " + pipe.string() + "\n");
    ::chmod((Home / "ONDULOR" / "Ondulor").c_str(), 0755);

    // The path differs in case from the folder and file on disk, and what follows the first space
    // is passed on as arguments.
    ASSERT_EQ(WinExec("c:\\ondulor\\ONDULOR one two", SW_SHOWNORMAL), WinExecStarted);
    // This open blocks until the script opens the pipe for writing, and read gives 0 once the
    // script has closed it.
    const int descriptor = ::open(pipe.c_str(), O_RDONLY);
    ASSERT_GE(descriptor, 0);
    std::string text;
    char buffer[256];
    for (ssize_t got; (got = ::read(descriptor, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    ::close(descriptor);
    EXPECT_EQ(text, std::filesystem::canonical(Home / "ONDULOR").string() + " one two\n");
}

} // namespace
