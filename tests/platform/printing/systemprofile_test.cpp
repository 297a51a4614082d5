/*
 * Checks what GetProfileString answers for the device entry of the [windows] section, and that
 * other entries simply give the caller's default. An entry in win.ini wins, even an empty one;
 * without it the desktop's default queue is answered as a CUPS printer, and without a usable queue
 * the PDF printer. The fixture supplies a temporary Windows directory and a replaceable queue
 * finder, which a test sets up before it asks.
 */
#include "platform/printing/systemprofile.h"

#include "platform/printing/defaultprintqueue.h"
#include "tests/support/seamguard.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sys/stat.h>

namespace {

class SystemProfile : public ::testing::Test {
protected:
    // An empty optional stands for a desktop without a default queue.
    void UseQueue(std::optional<std::string> queue)
    {
        // The name is captured by copy, as the finder is called after this method has returned.
        QueueFinder.Set([queue] { return queue; });
    }

    TempWindowsDirectory Windows;
    DefaultPrintQueueFinder QueueFinder;
};

struct FallbackCase {
    const char* Name;
    std::optional<std::string> WinIni;  // the file's text, or no file
    std::optional<std::string> Queue;   // the desktop's default queue
    // The whole answer expected, in the form name,driver,port.
    const char* Device;
};

void PrintTo(const FallbackCase& c, std::ostream* out)
{
    *out << c.Name;
}

class DeviceFallback : public SystemProfile, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(DeviceFallback, AnswersTheEntryOrThePlatformsPrinter)
{
    const FallbackCase& c = GetParam();
    if (c.WinIni)
        Windows.WriteFile("win.ini", *c.WinIni);
    UseQueue(c.Queue);
    // The caller's default "unused" must never come back, as this entry has a fallback of its own.
    EXPECT_EQ(GetProfileString("windows", "device", "unused"), c.Device);
    // Section and key are matched without regard to case, for the fallback too.
    EXPECT_EQ(GetProfileString("Windows", "Device", "unused"), c.Device);
}

// A queue Office becomes "Office,CUPS,Office:". The name Second,floor would give four fields in
// place of three, so the PDF printer is answered.
INSTANTIATE_TEST_SUITE_P(
    Entries, DeviceFallback,
    ::testing::Values(
        FallbackCase{"EntryOfTheUser", "[windows]\ndevice=Laser Printer,LASERDRV,LPT1:\n", "Office",
                     "Laser Printer,LASERDRV,LPT1:"},
        // A malformed entry is the user's own and is given as it stands.
        FallbackCase{"MalformedEntry", "[windows]\ndevice=Laser Printer\n", "Office", "Laser Printer"},
        FallbackCase{"EmptyEntry", "[windows]\ndevice=\n", "Office", ""},
        FallbackCase{"NoEntryWithAQueue", "[windows]\nSystemDirectory=/tmp\n", "Office", "Office,CUPS,Office:"},
        FallbackCase{"NoFileWithAQueue", std::nullopt, "Office_Laser", "Office_Laser,CUPS,Office_Laser:"},
        FallbackCase{"NoEntryNoQueue", "[windows]\n", std::nullopt, "PDF,PDF,FILE:"},
        FallbackCase{"EntryInAnotherSection", "[devices]\ndevice=Laser,LASERDRV,LPT1:\n", std::nullopt,
                     "PDF,PDF,FILE:"},
        // A queue name that would split wrongly is passed over.
        FallbackCase{"QueueWithAComma", std::nullopt, "Second,floor", "PDF,PDF,FILE:"}),
    [](const auto& info) { return std::string(info.param.Name); });

// A win.ini that is no regular file (a FIFO would hang the program on Print) is
// no system profile: the answer is the platform's printer, at once.
TEST_F(SystemProfile, AWinIniThatIsNoRegularFileIsPassedOver)
{
    UseQueue("Office");
    // Opening a FIFO for reading normally waits for a writer, and there is none here.
    ASSERT_EQ(::mkfifo((Windows / "win.ini").c_str(), 0600), 0);
    EXPECT_EQ(GetProfileString("windows", "device", "unused"), "Office,CUPS,Office:");
    std::filesystem::remove(Windows / "win.ini");
    // /dev/zero never ends, so reading it whole would not finish.
    std::filesystem::create_symlink("/dev/zero", Windows / "win.ini");
    EXPECT_EQ(GetProfileString("windows", "device", "unused"), "Office,CUPS,Office:");
}

TEST_F(SystemProfile, OtherEntriesGiveTheirDefault)
{
    Windows.WriteFile("win.ini", "[windows]\nBeep=yes\n");
    UseQueue("Office");
    EXPECT_EQ(GetProfileString("windows", "Beep", "no"), "yes");
    EXPECT_EQ(GetProfileString("windows", "Spooler", "no"), "no");
    // The fallback belongs to device in [windows] alone; the same key in another section gives the
    // default.
    EXPECT_EQ(GetProfileString("devices", "device", "none"), "none");
}

TEST_F(SystemProfile, AnswersAreCutToTheBuffer)
{
    UseQueue(std::nullopt);
    // The size counts the closing null, as in a C buffer: 4 leaves three characters of
    // "PDF,PDF,FILE:".
    EXPECT_EQ(GetProfileString("windows", "device", "", 4), "PDF");
    Windows.WriteFile("win.ini", "[windows]\ndevice=Laser Printer,LASERDRV,LPT1:\n");
    EXPECT_EQ(GetProfileString("windows", "device", "", 6), "Laser");
}

// Without a reachable print server the desktop has no queue, and the PDF
// printer is the default.
TEST_F(SystemProfile, NoPrintServerMeansThePdfPrinter)
{
    const TempFolder home;
    // Copied into a string, as the pointer from getenv may not survive the setenv below.
    const std::string oldServer = std::getenv("CUPS_SERVER") != nullptr ? std::getenv("CUPS_SERVER") : "";
    setenv("CUPS_SERVER", (home.Path() / "no-such-server.sock").c_str(), 1);
    // Both variables can name a default printer for CUPS, so they must not be set here.
    unsetenv("LPDEST");
    unsetenv("PRINTER");
    const std::string entry = GetProfileString("windows", "device", "");
    const auto queue = DefaultPrintQueue();
    // The environment is put back before the checks. An empty old value is treated like an unset
    // one.
    if (oldServer.empty())
        unsetenv("CUPS_SERVER");
    else
        setenv("CUPS_SERVER", oldServer.c_str(), 1);
    EXPECT_EQ(queue, std::nullopt);
    EXPECT_EQ(entry, "PDF,PDF,FILE:");
}

} // namespace
