/*
 * Sets up the drives, control files and message answers that the installer tests share. SetUp maps
 * the temporary folders to drive letters through win.ini, and only then reloads the drives, giving
 * a path in the disk's root as the installer's.
 */
#include "tests/installer/installerfixture.h"

#include "installer/installlog.h"
#include "platform/dos/dosdrives.h"

void InstallerFixture::SetUp()
{
    Windows.WriteFile("win.ini", "[drives]\nA=" + Disk.Path().string() + "\nC=" + Home.Path().string() +
                                     "\nS=" + System.Path().string() + "\n[windows]\nSystemDirectory=" +
                                     System.Path().string() + "\n");
    ReloadDosDrives(Disk / "install");
}

void InstallerFixture::TearDown()
{
    // The drives are shared by the whole process, so they are reloaded without the installer path
    // that SetUp or a test gave.
    ReloadDosDrives();
}

void InstallerFixture::WriteControlFile(const std::string& keys)
{
    Disk.WriteFile("INSTALL.INF", "[Install1]\r\n" + keys);
}

void InstallerFixture::WriteThreeFileProduct()
{
    WriteControlFile("Product=Ondulor\r\nProgram=Ondulor\r\nFiles=3\r\n"
                     "Source1=a.dat\r\nTarget1=A.DAT\r\nSource2=b.dat\r\nTarget2=B.DAT\r\n"
                     "Source3=c.dat\r\nTarget3=C.DAT\r\n");
    Disk.WriteFile("a.dat", "first");
    Disk.WriteFile("b.dat", "second");
    Disk.WriteFile("c.dat", "third");
}

void InstallerFixture::UseVersionLibrary(const std::filesystem::path& library)
{
    // Overwriting lets a test change the library midway.
    std::filesystem::copy_file(library, System / "VER.DLL", std::filesystem::copy_options::overwrite_existing);
}

void InstallerFixture::OpenLog()
{
    OpenInstallLog(State);
}

int InstallerFixture::Answer(const MessageBoxCall& call)
{
    Boxes.push_back({call, PendingBeep});
    // Each beep counts for one box only; otherwise a later silent box would seem to have beeped.
    PendingBeep = 0xFFFF;
    if (Answers.empty())
        return IDOK;
    const int answer = Answers.front();
    Answers.pop_front();
    return answer;
}

std::string InstallerFixture::Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    return text;
}
