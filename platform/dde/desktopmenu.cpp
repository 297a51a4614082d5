/*
 * Writes the files that make a program group and its items appear in a freedesktop menu: a
 * directory file with the group's visible name, a merge file that lists the group's launchers, and
 * a launcher and optional icon for each item. The merge file doubles as the record of what a group
 * holds: it is read back, extended and written anew, so no list is kept in memory. File names come
 * from DesktopIdPart, visible texts from the escaping functions. CreateGroup has to succeed before
 * AddItem, which refuses a group whose two files are not both there.
 */
#include "platform/dde/desktopmenu.h"

#include "platform/atomicfile.h"

#include <QBuffer>
#include <QByteArray>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::optional<fs::path> AbsoluteFromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    // An empty or relative value counts as not set, so the caller falls back to its default.
    if (value == nullptr || value[0] != '/')
        return std::nullopt;
    return fs::path(value);
}

// The nearest folder at or above path that exists.
fs::path NearestExisting(fs::path path)
{
    std::error_code error;
    // A relative path runs out of parents and ends up empty, which is then taken as the root. The
    // root itself is not tested, so the loop ends there.
    while (!path.empty() && path != path.root_path() && !fs::exists(path, error))
        path = path.parent_path();
    return path.empty() ? fs::path("/") : path;
}

bool UsableFolder(const fs::path& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    // Creating an entry in a folder takes both the write and the search right.
    if (::access(path.c_str(), W_OK | X_OK) != 0)
        return false;
    // Root would otherwise leave files in another user's home that the user cannot change.
    if (::geteuid() == 0 && info.st_uid != 0)
        return false;
    return true;
}

// Makes path and its missing parents, each private to the user.
bool MakeFolders(const fs::path& path)
{
    std::error_code error;
    if (fs::is_directory(path, error))
        return true;
    if (path.empty() || path == path.root_path())
        return false;
    if (!MakeFolders(path.parent_path()))
        return false;
    // Another process may make the folder between the test above and this call, so EEXIST is a
    // success as long as a folder is what is there.
    return ::mkdir(path.c_str(), 0700) == 0 || (errno == EEXIST && fs::is_directory(path, error));
}

std::optional<std::string> ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool IsIdCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// The launcher file names listed in an existing merge file; anything that is not
// a plain launcher name of ours is left out.
std::vector<std::string> ListedLaunchers(const std::string& text)
{
    // The names found here go back into the merge file unescaped by way of MenuText. Allowing only
    // id characters before ".desktop" keeps out text that would need escaping in XML, and also
    // folder separators.
    std::vector<std::string> names;
    const std::string open = "<Filename>";
    const std::string close = "</Filename>";
    for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
        at += open.size();
        const std::size_t end = text.find(close, at);
        // An opening tag without its closing tag ends the search; the names found before it are
        // kept.
        if (end == std::string::npos)
            break;
        const std::string name = text.substr(at, end - at);
        const std::string suffix = ".desktop";
        // The strict comparison leaves out a bare ".desktop", which has no id in front of the
        // suffix.
        bool plain = name.size() > suffix.size() && name.ends_with(suffix);
        for (std::size_t i = 0; plain && i < name.size() - suffix.size(); ++i)
            plain = IsIdCharacter(name[i]);
        // Keeps the first of several equal names, and so the order of the file.
        if (plain && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
        at = end + close.size();
    }
    return names;
}

std::string Prefixed(std::string_view name)
{
    return std::string(DesktopVendor) + "-" + DesktopIdPart(name);
}

bool HasControlCharacter(std::string_view text)
{
    // Without the cast, the bytes of a UTF-8 letter would be negative where char is signed and
    // would count as control characters.
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return true;
    return false;
}

} // namespace

std::optional<DesktopMenuFolders> DesktopMenuFolders::FromEnvironment()
{
    // HOME is required even when both XDG variables are set.
    const auto home = AbsoluteFromEnvironment("HOME");
    if (!home)
        return std::nullopt;
    const fs::path data = AbsoluteFromEnvironment("XDG_DATA_HOME").value_or(*home / ".local" / "share");
    const fs::path config = AbsoluteFromEnvironment("XDG_CONFIG_HOME").value_or(*home / ".config");
    return DesktopMenuFolders{data / "applications", data / "desktop-directories",
                              config / "menus" / "applications-merged", data / "icons" / "hicolor" / "48x48" / "apps"};
}

// Maps a name to text that fits in a file name. "3D Tools" first becomes "3d_tools", then
// "x3d_tools" because an id may not start with a digit here, and last gets a dash and six hex
// digits of the hash. "Tools" becomes plain "tools": lower-casing alone adds no hash.
std::string DesktopIdPart(std::string_view name)
{
    if (name.empty())
        return {};
    // Long names are cut; the hash added below then tells them apart.
    constexpr std::size_t MaxIdPart = 64;
    std::string id;
    bool changed = name.size() > MaxIdPart;
    for (const char c : name.substr(0, MaxIdPart)) {
        if (c >= 'A' && c <= 'Z') {
            id += static_cast<char>(c - 'A' + 'a');
        } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-') {
            id += c;
        } else {
            id += '_';
            changed = true;
        }
    }
    // front() needs a non-empty id. The early return ensures it, since each character of the name
    // adds one to the id.
    if (id.front() >= '0' && id.front() <= '9') {
        id.insert(id.begin(), 'x');
        changed = true;
    }
    if (changed) {
        // FNV-1a over the name as given, so names that map to the same text differ.
        std::uint32_t hash = 2166136261u;
        for (const char c : name) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 16777619u;
        }
        char suffix[16];
        // The mask keeps 24 bits, so the suffix has six digits at most and, with its dash and
        // closing zero, takes 8 of the 16 bytes.
        std::snprintf(suffix, sizeof suffix, "-%06x", static_cast<unsigned>(hash & 0xFFFFFFu));
        id += suffix;
    }
    return id;
}

// Escapes a value for a key of a desktop file. A raw line break would end the value and start a
// new line of the file, so it is written as a backslash and a letter.
std::string DesktopStringValue(std::string_view text, LeadingBlank leadingBlank)
{
    std::string value;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
        case '\\': value += "\\\\"; break;
        case '\n': value += "\\n"; break;
        case '\t': value += "\\t"; break;
        case '\r': value += "\\r"; break;
        case ' ':
            // Readers drop blanks after the equals sign, so a first blank survives only as "\s".
            // Later blanks need no escape.
            value += (i == 0 && leadingBlank == LeadingBlank::Escape) ? "\\s" : " ";
            break;
        default: value += c;
        }
    }
    return value;
}

namespace {

// One argument of an Exec line, quoted: the quoting escapes, and "%%" for a
// percent sign, since "%" starts a field code.
std::string ExecArgument(std::string_view argument)
{
    std::string quoted = "\"";
    for (const char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        if (c == '%')
            quoted += '%';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

// The shell that starts a program whose path holds a "%", and its command: run
// the program named by the one argument, in the shell's place.
constexpr std::string_view StartingShell = "/bin/sh";
// With "sh -c" the first argument after the command becomes $0, here the program's path. The
// quotes keep a path with blanks in one piece.
constexpr std::string_view StartByArgument = "exec \"$0\"";

} // namespace

// Two layers of escaping lie on top of each other, the quoting of the argument inside and the
// string value outside, and a reader undoes them in reverse. A dollar sign in the path becomes
// "\$" and then "\\$"; a backslash ends up as four.
std::string DesktopExecValue(std::string_view program)
{
    // GIO-based menus look for the program of an Exec line before they turn
    // "%%" back into "%", so they would find none at a path with "%%" in it and
    // leave the entry out. Such a program is started by the shell, whose path
    // holds no "%", with the program's path as its argument.
    if (program.find('%') == std::string_view::npos)
        return DesktopStringValue(ExecArgument(program));
    return DesktopStringValue(ExecArgument(StartingShell) + " -c " + ExecArgument(StartByArgument) + " " +
                              ExecArgument(program));
}

DesktopMenu::DesktopMenu(DesktopMenuFolders folders)
    : Folders(std::move(folders))
{
}

// Tests the nearest existing folders because MakeFolders creates the rest on demand. The icon
// folder is left out: AddItem can do without an icon.
bool DesktopMenu::IsWritable() const
{
    for (const fs::path& folder : {Folders.Applications, Folders.DesktopDirectories, Folders.MergedMenus})
        if (!UsableFolder(NearestExisting(folder)))
            return false;
    return true;
}

// MenuText names this file by the same prefixed id, so the two have to change together or the menu
// loses its title.
fs::path DesktopMenu::DirectoryFile(std::string_view group) const
{
    return Folders.DesktopDirectories / (Prefixed(group) + ".directory");
}

fs::path DesktopMenu::MenuFile(std::string_view group) const
{
    return Folders.MergedMenus / ("user-" + Prefixed(group) + ".menu");
}

fs::path DesktopMenu::LauncherFile(std::string_view item) const
{
    return Folders.Applications / (Prefixed(item) + ".desktop");
}

std::string DesktopMenu::DirectoryText(std::string_view group)
{
    return "[Desktop Entry]\nType=Directory\nVersion=1.0\nName=" + DesktopStringValue(group, LeadingBlank::Escape) +
           "\n";
}

std::string DesktopMenu::LauncherText(std::string_view item, const fs::path& program,
                                      const std::optional<fs::path>& icon)
{
    std::string text = "[Desktop Entry]\nType=Application\nVersion=1.0\n";
    text += "Name=" + DesktopStringValue(item, LeadingBlank::Escape) + "\n";
    text += "Exec=" + DesktopExecValue(program.string()) + "\n";
    // TryExec holds a bare path and not a command line, so it gets the string escapes but neither
    // quotes nor a doubled percent sign. It names the program itself even when Exec goes through
    // the shell, so that a menu can tell whether the program is still there.
    text += "TryExec=" + DesktopStringValue(program.string()) + "\n";
    text += "Path=" + DesktopStringValue(program.parent_path().string()) + "\n";
    if (icon)
        text += "Icon=" + DesktopStringValue(icon->string()) + "\n";
    text += "Terminal=false\n";
    return text;
}

std::string DesktopMenu::MenuText(std::string_view group, const std::vector<std::string>& launchers)
{
    // The id serves as the submenu's internal name; the title the user sees comes from the
    // directory file. DesktopIdPart leaves only lower-case letters, digits, "_" and "-" of the
    // group's name, so that part needs no XML escaping.
    const std::string name = Prefixed(group);
    std::string text = "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
                       "    \"http://www.freedesktop.org/standards/menu-spec/menu-1.0.dtd\">\n"
                       "<Menu>\n"
                       "    <Name>Applications</Name>\n"
                       "    <Menu>\n";
    text += "        <Name>" + name + "</Name>\n";
    text += "        <Directory>" + name + ".directory</Directory>\n";
    text += "        <Include>\n";
    for (const std::string& launcher : launchers)
        text += "            <Filename>" + launcher + "</Filename>\n";
    text += "        </Include>\n"
            "    </Menu>\n"
            "</Menu>\n";
    return text;
}

bool DesktopMenu::CreateGroup(std::string_view group)
{
    if (group.empty() || HasControlCharacter(group))
        return false;
    if (!MakeFolders(Folders.DesktopDirectories) || !MakeFolders(Folders.MergedMenus))
        return false;
    // Reads the old list first, so creating a group that already exists keeps its items. A missing
    // merge file gives an empty list.
    const std::vector<std::string> launchers = ListedLaunchers(ReadText(MenuFile(group)).value_or(""));
    // The directory file goes first and a failure stops the second write, so a new merge file does
    // not point to a title that could not be written.
    return ReplaceFileAtomically(DirectoryFile(group), DirectoryText(group)) &&
           ReplaceFileAtomically(MenuFile(group), MenuText(group, launchers));
}

bool DesktopMenu::GroupExists(std::string_view group) const
{
    std::error_code error;
    return !group.empty() && fs::is_regular_file(DirectoryFile(group), error) &&
           fs::is_regular_file(MenuFile(group), error);
}

bool DesktopMenu::AddItem(std::string_view group, std::string_view item, const fs::path& program, const QImage& icon)
{
    // The program's path must be absolute, since the launcher also takes its working folder from
    // it.
    if (!GroupExists(group) || item.empty() || HasControlCharacter(item) || !program.is_absolute() ||
        HasControlCharacter(program.string()))
        return false;
    if (!MakeFolders(Folders.Applications))
        return false;
    std::optional<fs::path> iconFile;
    if (!icon.isNull()) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        const fs::path file = Folders.Icons / (Prefixed(item) + ".png");
        // A failure in any of these steps only leaves iconFile empty; the launcher is then written
        // without an Icon line and the item is still added.
        if (icon.save(&buffer, "PNG") && MakeFolders(Folders.Icons) &&
            ReplaceFileAtomically(file, std::string_view(png.constData(), static_cast<std::size_t>(png.size()))))
            iconFile = file;
    }
    const fs::path launcher = LauncherFile(item);
    // The launcher is written before the merge file lists it, so a failure here leaves the group's
    // list as it was.
    if (!ReplaceFileAtomically(launcher, LauncherText(item, program, iconFile)))
        return false;
    std::vector<std::string> launchers = ListedLaunchers(ReadText(MenuFile(group)).value_or(""));
    const std::string name = launcher.filename().string();
    // Adding an item again has by now replaced its launcher under the same name, so the list needs
    // no second entry and the merge file is not rewritten.
    if (std::find(launchers.begin(), launchers.end(), name) != launchers.end())
        return true;
    launchers.push_back(name);
    return ReplaceFileAtomically(MenuFile(group), MenuText(group, launchers));
}
