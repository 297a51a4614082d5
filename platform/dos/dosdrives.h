#pragma once

// DOS paths on a POSIX file system: each drive letter stands for a host folder, and
// a path such as "C:\ONDULOR\Ondulor.dat" names a file inside the folder of drive C.
//
// - The drives are a setting of the platform: the "drives" section of the system
//   profile win.ini in the Windows directory, one key per letter whose value is a
//   host folder ("C=/home/user"). Without a setting, C: is the user's home folder.
//   The folder of the running program appears as drive A: (or the next free letter)
//   when no configured drive contains it, so a program always has a DOS path.
// - Names match case-insensitively, as on FAT: "c:\install.log" finds an existing
//   "INSTALL.LOG". A name that does not exist yet is used with the case given, so a
//   new file or folder is made exactly as the user typed it.
// - Every drive has a current directory, and one drive is the current one, so
//   relative paths ("ONDULOR", "C:ONDULOR", "\ONDULOR") mean what they mean in DOS.
// - A path never leaves its drive's folder: ".." above the root, or a symbolic link
//   whose target lies outside the folder, is refused with EACCES. A letter that is
//   not mapped gives ENODEV.
//
// Errors are the platform's error numbers (errno values), 0 meaning success. The
// class touches the host file system only to look names up, to make folders and
// to open, test and delete single files.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DosDrives final {
public:
    // The drives of the system profile, with the defaults above, and programFile as
    // the running program (its folder decides the extra drive and the current one).
    static DosDrives FromSystemProfile(const std::filesystem::path& programFile);

    // Makes letter (either case) stand for folder; its current directory is its root.
    void Map(char letter, const std::filesystem::path& folder);

    // The host folder of a drive, or nullopt when the letter is not mapped.
    std::optional<std::filesystem::path> DriveFolder(char letter) const;

    // The program file given at construction, as a host path.
    const std::filesystem::path& ProgramFile() const { return ProgramPath; }

    // The host path of a DOS path, matching existing names case-insensitively.
    // Gives 0 and sets hostPath, or an error number.
    int Resolve(std::string_view dosPath, std::filesystem::path& hostPath) const;
    // The same for a name that the caller replaces rather than follows (it opens
    // the entry with O_NOFOLLOW, or removes it): only the folder that holds it
    // must lie on the drive; the entry itself may be a link leading anywhere.
    int ResolveEntry(std::string_view dosPath, std::filesystem::path& hostPath) const;

    // The DOS path of a host path that lies on a drive ("C:\ondulor\Ondulor.dat",
    // a drive's root is "C:\"), or nullopt when no drive holds it. The most
    // specific drive wins when drives are nested.
    std::optional<std::string> DosPathOf(const std::filesystem::path& hostPath) const;

    // The current drive as an upper-case letter; SetCurrentDrive gives ENODEV for a
    // letter that is not mapped.
    char CurrentDrive() const { return Current; }
    int SetCurrentDrive(char letter);

    // The current directory of the current drive, or of the given drive, as a full
    // DOS path ("C:\" or "C:\ONDULOR"); empty for a drive that is not mapped.
    std::string GetCurrentDirectory() const;
    std::string GetCurrentDirectory(char letter) const;

    // Makes an existing directory the current directory of its drive (the current
    // drive stays as it is, as in DOS). ENOENT or ENOTDIR when it is no directory.
    int ChangeDirectory(std::string_view dosPath);

    // Makes one directory; its parent must exist. EEXIST when the name is taken.
    int MakeDirectory(std::string_view dosPath);

    // True when the path names a plain file that can be opened for reading; the
    // file is closed again at once. A pipe, a device or a folder is no file here,
    // and the check never waits.
    bool CanOpenForReading(std::string_view dosPath) const;

    // Deletes a file; 0 or the error number.
    int DeleteFile(std::string_view dosPath) const;

private:
    struct Drive {
        std::filesystem::path Folder;
        // The current directory as names below the root, spelt as on the disk.
        std::vector<std::string> CurrentDir;
    };
    struct Location {
        int Letter = 0;
        std::vector<std::string> Names;
        std::filesystem::path HostPath;
    };

    enum class LastName {
        Follow, // a link in the last place must lead onto the drive too
        Entry,  // the last name is the entry itself, a link is not followed
    };
    int Locate(std::string_view dosPath, Location& location, LastName lastName = LastName::Follow) const;
    static int DriveIndex(char letter);

    std::array<std::optional<Drive>, 26> Drives;
    char Current = 'C';
    std::filesystem::path ProgramPath;
};

// The drives of this process, read from the system profile on first use with the
// running program as program file.
DosDrives& TheDosDrives();

// Reads the drives again from the system profile, with programFile (or, without
// one, the running program) as the program file. Every current directory is reset.
void ReloadDosDrives(std::optional<std::filesystem::path> programFile = std::nullopt);

// The DOS path of the program file of TheDosDrives(), as ProgramFilePath gives it.
std::string GetDosModuleFileName();
