#include "platform/dos/systemdirectory.h"

#include "platform/dos/dosdrives.h"
#include "platform/privateprofile.h"

std::filesystem::path GetSystemDirectoryFolder()
{
    const ProfileFile profile = ProfileFile::Load(GetWindowsDirectory() / "win.ini");
    const std::string folder = profile.ReadString("windows", "SystemDirectory", "");
    if (!folder.empty() && folder.front() == '/')
        return folder;
    return TheDosDrives().ProgramFile().parent_path();
}

std::string GetSystemDirectory()
{
    std::string path = TheDosDrives().DosPathOf(GetSystemDirectoryFolder()).value_or(std::string());
    // A drive's root comes back as "C:\"; the directory is named without the backslash.
    if (!path.empty() && path.back() == '\\')
        path.pop_back();
    return path;
}
