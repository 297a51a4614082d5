/*
 * Translates DOS paths into host paths and back, over a table of drive letters that each stand for
 * a host folder. FromSystemProfile fills the table; Locate does the parsing and checking for the
 * methods that take a DOS path, and DosPathOf goes the other way. Each drive keeps its own current
 * directory, from which paths without a leading separator start. Methods that give an int return 0
 * or an errno value. TheDosDrives holds the one table of the process, built when first asked for.
 */
#include "platform/dos/dosdrives.h"

#include "platform/nocase.h"
#include "platform/privateprofile.h"
#include "platform/programfile.h"
#include "platform/regularfile.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view DrivesSection = "drives";
constexpr std::string_view SystemProfileName = "win.ini";

char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

std::filesystem::path HomeFolder()
{
    // A relative HOME is passed over in favour of the user database, and the root folder is the
    // last resort.
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/')
        return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    return "/";
}

// The folder as the kernel sees it, so that prefixes can be compared; a folder that
// does not exist is kept as written.
std::filesystem::path CanonicalFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    auto canonical = std::filesystem::weakly_canonical(folder, error);
    return error ? folder.lexically_normal() : canonical;
}

// The names of inner below outer when inner lies inside outer (both canonical).
std::optional<std::vector<std::string>> NamesBelow(const std::filesystem::path& outer,
                                                   const std::filesystem::path& inner)
{
    auto outerIt = outer.begin();
    auto innerIt = inner.begin();
    for (; outerIt != outer.end(); ++outerIt, ++innerIt) {
        if (outerIt->empty())
            continue; // the empty last element of a path with a trailing slash
        // Whole names are compared, not characters, so /data/ab does not lie inside /data/a.
        if (innerIt == inner.end() || *outerIt != *innerIt)
            return std::nullopt;
    }
    std::vector<std::string> names;
    for (; innerIt != inner.end(); ++innerIt)
        if (!innerIt->empty())
            names.push_back(innerIt->string());
    // An empty list means that both are the same folder, which differs from nullopt, not inside at
    // all.
    return names;
}

// The name of the entry of folder that matches name case-insensitively: the exact
// spelling when it exists, else the first match in sorted order, else nullopt.
std::optional<std::string> FindEntry(const std::filesystem::path& folder, const std::string& name)
{
    struct stat info{};
    // lstat does not follow links, so a link whose target is missing still counts as an existing
    // entry.
    if (::lstat((folder / name).c_str(), &info) == 0)
        return name;
    std::error_code error;
    std::optional<std::string> found;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string entry = it->path().filename().string();
        // Keeping the smallest match makes the answer independent of the order in which the folder
        // is read: for "readme", "README" wins over "Readme".
        if (EqualNoCase(entry, name) && (!found || entry < *found))
            found = entry;
    }
    return found;
}

} // namespace

int DosDrives::DriveIndex(char letter)
{
    const char lower = Lower(letter);
    return (lower >= 'a' && lower <= 'z') ? lower - 'a' : -1;
}

// The order matters: the profile's drives come first, then a C drive if none was set, then a
// letter for the program's folder if no drive covers it, and last the starting drive and
// directory, which need that letter.
DosDrives DosDrives::FromSystemProfile(const std::filesystem::path& programFile)
{
    DosDrives drives;
    drives.ProgramPath = programFile;
    const ProfileFile profile = ProfileFile::Load(GetWindowsDirectory() / SystemProfileName);
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const std::string folder = profile.ReadString(DrivesSection, std::string(1, letter), "");
        // Only absolute folders count: a relative one would move with the working
        // directory of whoever reads the setting.
        if (!folder.empty() && folder.front() == '/')
            drives.Map(letter, folder);
    }
    if (!drives.DriveFolder('C'))
        drives.Map('C', HomeFolder());

    const std::filesystem::path programFolder = programFile.parent_path();
    if (!programFolder.empty() && !drives.DosPathOf(programFolder)) {
        for (char letter = 'A'; letter <= 'Z'; ++letter) {
            // The first free letter from A on is taken. With all 26 in use nothing is mapped, and
            // the program's folder then has no DOS path.
            if (!drives.DriveFolder(letter)) {
                drives.Map(letter, programFolder);
                break;
            }
        }
    }
    // The program starts on its own drive, in its own folder, as when it is started
    // from the disk it lies on.
    if (const auto dosFolder = drives.DosPathOf(programFolder)) {
        // ChangeDirectory sets the directory of a drive but does not make that drive current, so
        // the letter is set separately.
        drives.Current = (*dosFolder)[0];
        drives.ChangeDirectory(*dosFolder);
    }
    return drives;
}

void DosDrives::Map(char letter, const std::filesystem::path& folder)
{
    const int index = DriveIndex(letter);
    if (index < 0)
        return;
    // Mapping a letter again replaces the whole drive, so its current directory goes back to the
    // root. The folder is stored in canonical form because NamesBelow compares it name by name.
    Drives[static_cast<std::size_t>(index)] = Drive{CanonicalFolder(folder), {}};
}

std::optional<std::filesystem::path> DosDrives::DriveFolder(char letter) const
{
    const int index = DriveIndex(letter);
    if (index < 0 || !Drives[static_cast<std::size_t>(index)])
        return std::nullopt;
    return Drives[static_cast<std::size_t>(index)]->Folder;
}

// Works in three steps: it reduces the path to a list of names below the drive's folder, matches
// those names with what exists on the host, and checks that the result has not left the drive. The
// location is written only on success, so a failed call leaves the caller's untouched.
int DosDrives::Locate(std::string_view dosPath, Location& location, LastName lastName) const
{
    std::string_view rest = dosPath;
    int index = DriveIndex(Current);
    if (rest.size() >= 2 && rest[1] == ':') {
        index = DriveIndex(rest[0]);
        if (index < 0)
            return EINVAL;
        rest.remove_prefix(2);
    }
    const auto& drive = Drives[static_cast<std::size_t>(index)];
    if (!drive)
        return ENODEV;

    std::vector<std::string> names;
    // "D:FILE" starts in the current directory of D, "D:\FILE" in its root. With the current
    // directory A\B, "..\X" starts as A, B and ends as A, X.
    if (rest.empty() || !IsSeparator(rest.front()))
        names = drive->CurrentDir;
    while (!rest.empty()) {
        while (!rest.empty() && IsSeparator(rest.front()))
            rest.remove_prefix(1);
        std::size_t end = 0;
        while (end < rest.size() && !IsSeparator(rest[end]))
            ++end;
        const std::string_view name = rest.substr(0, end);
        rest.remove_prefix(end);
        if (name.empty() || name == ".")
            continue;
        if (name == "..") {
            // Going above the root of a drive is an error rather than being ignored; otherwise the
            // path would climb out of the mapped folder.
            if (names.empty())
                return EACCES;
            names.pop_back();
            continue;
        }
        // A colon has a meaning only after the drive letter, so one inside a name is refused, as
        // are control characters.
        for (const char c : name)
            if (c == ':' || static_cast<unsigned char>(c) < 0x20)
                return EINVAL;
        names.emplace_back(name);
    }

    // Existing names are looked up case-insensitively; from the first missing one on,
    // the names are used as given.
    std::filesystem::path host = drive->Folder;
    bool exists = true;
    for (auto& name : names) {
        if (exists) {
            // The name takes the spelling found on the host, so the list that ChangeDirectory
            // stores holds real names whatever case the caller wrote.
            if (const auto found = FindEntry(host, name))
                name = *found;
            else
                exists = false;
        }
        host /= name;
    }

    // A symbolic link may lead anywhere; what it leads to must still be on the drive.
    const bool entryOnly = lastName == LastName::Entry && !names.empty();
    // For an entry, only the folder that holds it is checked, so a link may itself be addressed
    // although it leads off the drive. The drive's root has no entry name and is checked whole.
    if (!NamesBelow(drive->Folder, CanonicalFolder(entryOnly ? host.parent_path() : host)))
        return EACCES;

    location.Letter = 'A' + index;
    location.Names = std::move(names);
    location.HostPath = std::move(host);
    return 0;
}

int DosDrives::Resolve(std::string_view dosPath, std::filesystem::path& hostPath) const
{
    Location location;
    if (const int error = Locate(dosPath, location); error != 0)
        return error;
    hostPath = location.HostPath;
    return 0;
}

// Differs from Resolve only in the last name: a link there stands for itself and its target is not
// checked.
int DosDrives::ResolveEntry(std::string_view dosPath, std::filesystem::path& hostPath) const
{
    Location location;
    if (const int error = Locate(dosPath, location, LastName::Entry); error != 0)
        return error;
    hostPath = location.HostPath;
    return 0;
}

std::optional<std::string> DosDrives::DosPathOf(const std::filesystem::path& hostPath) const
{
    const std::filesystem::path canonical = CanonicalFolder(std::filesystem::absolute(hostPath));
    std::optional<std::string> best;
    std::size_t bestDepth = 0;
    for (std::size_t i = 0; i < Drives.size(); ++i) {
        if (!Drives[i])
            continue;
        const auto names = NamesBelow(Drives[i]->Folder, canonical);
        if (!names)
            continue;
        const auto depth = static_cast<std::size_t>(std::distance(Drives[i]->Folder.begin(), Drives[i]->Folder.end()));
        // The deepest mapped folder wins: with C on /data and D on /data/games, /data/games/x
        // becomes D:\x and not C:\games\x. When two letters share a folder, the earlier one stays.
        if (best && depth <= bestDepth)
            continue;
        std::string path = std::string(1, static_cast<char>('A' + i)) + ":";
        for (const auto& name : *names)
            path += "\\" + name;
        // Only a root ends in a backslash: "C:\", but "C:\DIR".
        if (names->empty())
            path += "\\";
        best = path;
        bestDepth = depth;
    }
    return best;
}

int DosDrives::SetCurrentDrive(char letter)
{
    if (!DriveFolder(letter))
        return ENODEV;
    // Goes through the index so that a lower-case letter is stored as a capital.
    Current = static_cast<char>('A' + DriveIndex(letter));
    return 0;
}

std::string DosDrives::GetCurrentDirectory() const
{
    return GetCurrentDirectory(Current);
}

// Gives an empty string for a letter that has no folder, while a mapped drive gives at least its
// root, such as "D:\".
std::string DosDrives::GetCurrentDirectory(char letter) const
{
    const int index = DriveIndex(letter);
    if (index < 0 || !Drives[static_cast<std::size_t>(index)])
        return {};
    std::string path = std::string(1, static_cast<char>('A' + index)) + ":";
    for (const auto& name : Drives[static_cast<std::size_t>(index)]->CurrentDir)
        path += "\\" + name;
    if (Drives[static_cast<std::size_t>(index)]->CurrentDir.empty())
        path += "\\";
    return path;
}

// Changes the directory of the drive the path names, which need not be the current one: "D:\GAMES"
// given on C leaves C current and affects later paths such as "D:FILE".
int DosDrives::ChangeDirectory(std::string_view dosPath)
{
    Location location;
    if (const int error = Locate(dosPath, location); error != 0)
        return error;
    struct stat info{};
    if (::stat(location.HostPath.c_str(), &info) != 0)
        return errno;
    if (!S_ISDIR(info.st_mode))
        return ENOTDIR;
    // Locate has succeeded, so the letter is known to have a drive. The directory is stored only
    // after stat has shown it to be an existing folder; a failure keeps the old one.
    Drives[static_cast<std::size_t>(location.Letter - 'A')]->CurrentDir = std::move(location.Names);
    return 0;
}

// A new name keeps the caller's spelling. One that exists in another case has been replaced by the
// host's spelling in Locate, so mkdir fails with EEXIST instead of making a second folder that
// differs only in case. Missing parents are not made.
int DosDrives::MakeDirectory(std::string_view dosPath)
{
    Location location;
    if (const int error = Locate(dosPath, location); error != 0)
        return error;
    if (location.Names.empty())
        return EEXIST; // the root of a drive always exists
    if (::mkdir(location.HostPath.c_str(), 0777) != 0)
        return errno;
    return 0;
}

bool DosDrives::CanOpenForReading(std::string_view dosPath) const
{
    std::filesystem::path host;
    // The reason is dropped here: a bad path, an unmapped drive and a missing file all give false.
    if (Resolve(dosPath, host) != 0)
        return false;
    // Only a plain file counts: a pipe or a device in its place is a missing file.
    return RegularFile(host, NoSizeLimit).IsOpen();
}

int DosDrives::DeleteFile(std::string_view dosPath) const
{
    std::filesystem::path host;
    if (const int error = Resolve(dosPath, host); error != 0)
        return error;
    return ::unlink(host.c_str()) == 0 ? 0 : errno;
}

namespace {

std::optional<DosDrives>& ProcessDrives()
{
    // Being local to the function, the table is made at the first call, whatever the order in
    // which other static objects are set up.
    static std::optional<DosDrives> drives;
    return drives;
}

} // namespace

DosDrives& TheDosDrives()
{
    auto& drives = ProcessDrives();
    if (!drives)
        drives = DosDrives::FromSystemProfile(ProgramFilePath());
    return *drives;
}

// Builds the table anew from the profile, so the current drive and all current directories are
// lost as well. The new table is assigned into the same optional, and without an argument the
// running program's own path is used.
void ReloadDosDrives(std::optional<std::filesystem::path> programFile)
{
    ProcessDrives() = DosDrives::FromSystemProfile(programFile ? *programFile : std::filesystem::path(ProgramFilePath()));
}

std::string GetDosModuleFileName()
{
    // Empty when the program's file lies on no mapped drive.
    return TheDosDrives().DosPathOf(TheDosDrives().ProgramFile()).value_or(std::string());
}
