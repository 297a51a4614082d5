#pragma once
// The user's application menu on a freedesktop desktop, as the Program Manager
// stand-in changes it: a menu folder ("group") is a .directory file with its label
// and a merge file under applications-merged that puts launchers into it; an item
// is a .desktop launcher whose command is a program's host path. File names are
// built from the group and item names with a vendor prefix, holding only letters,
// digits, "_" and "-", so no name can reach outside the menu folders.
//
// Every file is written to a temporary file and renamed over the old one, so a
// failed write leaves the menu as it was. It does not talk DDE and knows nothing
// of DOS paths.
#include <QImage>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view DesktopVendor = "ondulor";

// The three folders, from HOME, XDG_DATA_HOME and XDG_CONFIG_HOME (an empty or
// relative value counts as unset).
struct DesktopMenuFolders {
    std::filesystem::path Applications;       // DATA/applications
    std::filesystem::path DesktopDirectories; // DATA/desktop-directories
    std::filesystem::path MergedMenus;        // CONFIG/menus/applications-merged
    std::filesystem::path Icons;              // DATA/icons/hicolor/48x48/apps

    // nullopt when HOME is unknown or not absolute.
    static std::optional<DesktopMenuFolders> FromEnvironment();
};

// The part of a desktop file id for a name: lower-cased, every character but
// a-z, 0-9, "_" and "-" turned into "_", a letter put first when it starts with
// a digit, and a short hash of the name added when anything was changed; empty
// for an empty name.
std::string DesktopIdPart(std::string_view name);
// A value of the desktop entry format with its string escapes (backslash, line
// break, tab, carriage return; a leading blank as \s when leadingBlank).
enum class LeadingBlank {
    Keep,
    Escape,
};
std::string DesktopStringValue(std::string_view text, LeadingBlank leadingBlank = LeadingBlank::Keep);
// The Exec value that runs program with no arguments: the path quoted, with the
// quoting escapes and then the string escapes. A path with a "%" in it is handed
// to /bin/sh as an argument, so that GIO finds the Exec line's program too.
std::string DesktopExecValue(std::string_view program);

class DesktopMenu final {
public:
    explicit DesktopMenu(DesktopMenuFolders folders);

    // True when all three folders, or for each missing one its nearest existing
    // parent, are folders the user can write and search (owned by the user when
    // running as root).
    bool IsWritable() const;

    // Writes the group's label and merge file, keeping the launchers already in it.
    bool CreateGroup(std::string_view group);
    bool GroupExists(std::string_view group) const;
    // Writes the launcher for program (a host path) named item into group,
    // replacing a launcher of the same name, and lists it in the group. An icon
    // that is not null is written beside the menu and named by the launcher.
    bool AddItem(std::string_view group, std::string_view item, const std::filesystem::path& program,
                 const QImage& icon);

    // The files of a group and of an item.
    std::filesystem::path DirectoryFile(std::string_view group) const;
    std::filesystem::path MenuFile(std::string_view group) const;
    std::filesystem::path LauncherFile(std::string_view item) const;

    // The texts the files are written with.
    static std::string DirectoryText(std::string_view group);
    static std::string LauncherText(std::string_view item, const std::filesystem::path& program,
                                    const std::optional<std::filesystem::path>& icon);
    static std::string MenuText(std::string_view group, const std::vector<std::string>& launchers);

private:
    DesktopMenuFolders Folders;
};
