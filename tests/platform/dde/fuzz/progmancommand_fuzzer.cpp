// Feeds arbitrary bytes to the Program Manager stand-in as the memory of one
// WM_DDE_EXECUTE, without a terminating zero, and to the command reader alone.
//
// The reader must refuse what the format does not allow and give back commands
// that, written anew with every argument quoted, read the same. The stand-in
// must answer every execute once with its memory, run no program, and change
// nothing but the files of the user's menu: launchers, folder labels and merge
// files of plain names in their own folders, each launcher a fixed set of lines
// whose command, read as the desktop reads it, is one program on a drive and
// nothing else. A drive holds a program that leaves a mark when it runs.

#include "platform/dde/ddemessages.h"
#include "platform/dde/globalmemory.h"
#include "platform/dde/progmancommand.h"
#include "platform/dde/programmanager.h"
#include "platform/dos/dosdrives.h"
#include "tests/platform/dde/clientwindow.h"
#include "tests/support/fuzzrun.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// The scratch folders that all inputs share. Only Home is emptied between inputs; Drive and Mark
// lie beside it, so the programs stay in place and a mark, once made, is not wiped away.
struct World {
    fs::path Root;
    fs::path Home;
    fs::path Drive;
    fs::path Mark;
};

const World& TheWorld()
{
    // Built once, on the first input, and kept for the whole process. With the XDG variables unset
    // the menu files go to the default folders below HOME, which are the ones CheckMenuFiles looks
    // in.
    static const World world = [] {
        const fs::path root = MakeScratchFolder("progman");
        World made{root, root / "home", root / "drive", root / "ran"};
        fs::create_directories(made.Drive / "ONDULOR");
        // Each program is a script that touches the mark. The stream is a temporary and closes at
        // the end of its statement, so the script is complete before it is made executable.
        for (const fs::path& program : {made.Drive / "ONDULOR" / "Ondulor", made.Drive / "RUN.SH"}) {
            std::ofstream(program) << "#!/bin/sh\ntouch '" << made.Mark.string() << "'\n";
            ::chmod(program.c_str(), 0755);
        }
        std::ofstream(root / "win.ini") << "[drives]\nC=" << made.Drive.string() << "\n";
        ::setenv("ONDULOR_WINDIR", root.c_str(), 1);
        ::setenv("HOME", made.Home.c_str(), 1);
        ::unsetenv("XDG_DATA_HOME");
        ::unsetenv("XDG_CONFIG_HOME");
        // The win.ini with drive C and the environment that points to it are in place before the
        // drives are read again.
        ReloadDosDrives(made.Drive / "install");
        return made;
    }();
    return world;
}

std::vector<std::string> Lines(const std::string& text)
{
    // The loop below relies on this: without a final line end, find would give npos, npos + 1
    // would wrap to 0, and the loop would start over without end. "a\nb\n" gives two lines and no
    // empty third.
    Check(!text.empty() && text.back() == '\n', "a menu file ends with a line end");
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The commands written anew, every argument in quotes.
std::string Written(const std::vector<ProgManCommand>& commands)
{
    std::string text;
    for (const ProgManCommand& command : commands) {
        text += "[" + command.Name + "(";
        // Two arguments a and b give [Name("a","b")], and a command without arguments gives
        // [Name()].
        for (std::size_t i = 0; i < command.Arguments.size(); ++i)
            text += (i > 0 ? ",\"" : "\"") + command.Arguments[i] + "\"";
        text += ")]";
    }
    return text;
}

void CheckParse(std::string_view text, const std::optional<std::vector<ProgManCommand>>& parsed)
{
    bool control = false;
    // The cast keeps bytes from 0x80 up from counting as negative, and so as control characters,
    // where char is signed. A tab is the one control character allowed.
    for (const char c : text)
        control = control || (static_cast<unsigned char>(c) < 0x20 && c != '\t');
    if (text.empty() || text.size() > MaxCommandText || control) {
        Check(!parsed, "an empty, overlong or broken text is refused");
        return;
    }
    // A text may be refused for other reasons too, and that is no failure; the checks below apply
    // only to what was read.
    if (!parsed)
        return;
    Check(!parsed->empty(), "a text that reads holds a command");
    // The names and arguments together can't be longer than the text they were cut from, so a sum
    // above its size would mean characters read twice or from outside it.
    std::size_t characters = 0;
    for (const ProgManCommand& command : *parsed) {
        Check(!command.Name.empty(), "a command has a name");
        for (const char c : command.Name)
            Check((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'), "a name of letters");
        characters += command.Name.size();
        for (const std::string& argument : command.Arguments) {
            Check(argument.find('"') == std::string::npos, "no quote inside an argument");
            characters += argument.size();
        }
    }
    Check(characters <= text.size(), "the commands come from the text");
    const std::string again = Written(*parsed);
    // Quotes and brackets can make the new text longer than the old one: [A(b)] has 6 characters,
    // [A("b")] has 8. Past the limit it would rightly be refused, so the comparison is left out.
    if (again.size() <= MaxCommandText)
        Check(ParseProgManCommands(again) == parsed, "the commands written anew read the same");
}

// A value of a desktop entry with its string escapes undone.
std::string Unescaped(std::string_view value)
{
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\') {
            text += value[i];
            continue;
        }
        Check(i + 1 < value.size(), "no lone backslash at a value's end");
        // Taking the escaped character here moves past it, so an escaped backslash followed by s
        // gives a backslash and an s, not a blank.
        const char next = value[++i];
        // The two strings are matched by position: s stands for a blank, the backslash for itself,
        // and n, t and r for line feed, tab and carriage return.
        const std::string_view from = "s\\ntr", to = " \\\n\t\r";
        const std::size_t at = from.find(next);
        Check(at != std::string_view::npos, "only the escapes of the format");
        text += to[at];
    }
    return text;
}

// The program of an Exec value, which must be one quoted argument and nothing
// else: no field code, no second word.
std::string ProgramOfExec(std::string_view value)
{
    // The layers come off in the reverse of the order in which they were put on: first the string
    // escapes of the entry, then the quoting of the command. Two backslashes before a $ become
    // one, and the loop below then drops that one.
    const std::string exec = Unescaped(value);
    Check(exec.size() >= 2 && exec.front() == '"' && exec.back() == '"', "the command is one quoted argument");
    std::string program;
    for (std::size_t i = 1; i + 1 < exec.size(); ++i) {
        const char c = exec[i];
        if (c == '\\') {
            // i + 2 keeps the escaped character in front of the closing quote. A command of quote,
            // backslash, quote fails here, since its last quote would be escaped and the argument
            // never closed.
            Check(i + 2 < exec.size() && std::string_view("\"`$\\").find(exec[i + 1]) != std::string_view::npos,
                  "a backslash only before what must be escaped");
            program += exec[++i];
        } else if (c == '%') {
            Check(i + 2 < exec.size() && exec[i + 1] == '%', "no field code");
            program += exec[++i];
        } else {
            Check(c != '"' && c != '`' && c != '$', "nothing the shell would take inside the quotes");
            program += c;
        }
    }
    return program;
}

// A program lies in a drive's folder.
bool OnADrive(const fs::path& program)
{
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const auto folder = TheDosDrives().DriveFolder(letter);
        if (!folder)
            continue;
        // Both paths are normalised first, so that a .. inside the program's path can't hide a way
        // out of the folder. A program in the folder gives a relative path such as
        // ONDULOR/Ondulor, while one beside it begins with .. and doesn't count.
        const fs::path relative = program.lexically_normal().lexically_relative(folder->lexically_normal());
        if (!relative.empty() && *relative.begin() != "..")
            return true;
    }
    return false;
}

bool PlainId(std::string_view name, std::string_view prefix, std::string_view suffix)
{
    // The name must be longer than prefix and suffix together, so at least one character is left
    // between them and the two can't overlap: "ondulor-.desktop" is refused.
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix))
        return false;
    // Only the middle part is checked. It allows no dot, slash, blank or capital, so
    // "ondulor-ondulor.desktop" passes through its middle "ondulor".
    for (const char c : name.substr(prefix.size(), name.size() - prefix.size() - suffix.size()))
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return false;
    return true;
}

void CheckLauncher(const fs::path& file)
{
    const std::vector<std::string> lines = Lines(ReadAll(file));
    // An entry ending in = is the start of a line whose value is checked further down; the others
    // must match the whole line. With the closing Terminal line this makes eight lines, or nine
    // with an icon.
    const std::vector<std::string> keys = {"[Desktop Entry]", "Type=Application", "Version=1.0", "Name=",
                                           "Exec=", "TryExec=", "Path="};
    Check(lines.size() == keys.size() + 1 || lines.size() == keys.size() + 2, "a launcher of its own lines only");
    for (std::size_t i = 0; i < keys.size(); ++i)
        Check(lines[i].starts_with(keys[i]) && (keys[i].back() == '=' || lines[i] == keys[i]),
              "a launcher's lines in order");
    if (lines.size() == keys.size() + 2)
        Check(lines[keys.size()].starts_with("Icon="), "an icon line");
    Check(lines.back() == "Terminal=false", "a launcher ends with Terminal");
    // The numbers passed to substr here and below are the lengths of "Exec=", "TryExec=", "Path="
    // and "Name=", and the line indices follow the order of keys, which the loop above has
    // confirmed.
    const fs::path program = ProgramOfExec(std::string_view(lines[4]).substr(5));
    Check(program.is_absolute() && OnADrive(program), "a launcher starts a program on a drive");
    Check(Unescaped(std::string_view(lines[5]).substr(8)) == program.string(), "TryExec names the same program");
    Check(Unescaped(std::string_view(lines[6]).substr(5)) == program.parent_path().string(),
          "the program runs in its own folder");
    // The result is not needed: the call is there for its own checks, which fail on an unknown
    // escape or a lone backslash in the name.
    Unescaped(std::string_view(lines[3]).substr(5));
}

void CheckMenuFiles(const World& world)
{
    const fs::path data = world.Home / ".local" / "share";
    const fs::path applications = data / "applications";
    const fs::path labels = data / "desktop-directories";
    const fs::path merged = world.Home / ".config" / "menus" / "applications-merged";
    std::error_code error;
    // Home is emptied before each input, so whatever turns up here was made by the current one. If
    // the folder can't be opened, the iterator equals the end and the loop does not run.
    for (auto it = fs::recursive_directory_iterator(world.Home, error); it != fs::recursive_directory_iterator();
         it.increment(error)) {
        const fs::path path = it->path();
        // This comes before the tests for folders and plain files, because those follow a link and
        // would judge its target instead.
        Check(!it->is_symlink(), "no link is made");
        if (it->is_directory())
            continue;
        Check(it->is_regular_file(), "only plain files are made");
        const std::string name = path.filename().string();
        if (path.parent_path() == applications) {
            Check(PlainId(name, "ondulor-", ".desktop"), "a launcher of a plain name");
            CheckLauncher(path);
        } else if (path.parent_path() == labels) {
            Check(PlainId(name, "ondulor-", ".directory"), "a folder label of a plain name");
            const std::vector<std::string> lines = Lines(ReadAll(path));
            Check(lines.size() == 4 && lines[3].starts_with("Name="), "a folder label of its own lines only");
            Unescaped(std::string_view(lines[3]).substr(5));
        } else if (path.parent_path() == merged) {
            Check(PlainId(name, "user-ondulor-", ".menu"), "a merge file of a plain name");
            for (const std::string& line : Lines(ReadAll(path))) {
                const std::string open = "            <Filename>";
                if (!line.starts_with(open))
                    continue;
                // 11 is the length of the closing </Filename> tag, so what remains is the bare
                // file name between the tags.
                const std::string launcher = line.substr(open.size(), line.size() - open.size() - 11);
                Check(PlainId(launcher, "ondulor-", ".desktop") && fs::is_regular_file(applications / launcher),
                      "a merge file lists launchers that are there");
            }
        } else {
            Check(false, "a file only in the menu folders");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const World& world = TheWorld();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The execute reads its text up to the block's first zero.
    const std::string_view command = text.substr(0, ::strnlen(text.data(), text.size()));
    const auto parsed = ParseProgManCommands(command);
    CheckParse(command, parsed);

    std::error_code error;
    // Starting from an empty Home makes the outcome depend on this input alone, so that a failing
    // one can be replayed by itself.
    fs::remove_all(world.Home, error);
    fs::create_directories(world.Home);
    ProgramManager server;
    ClientWindow client;
    // An empty input still gets a block of one byte, as the message needs a memory handle to
    // carry. The zero stored below makes it an empty text; for longer inputs the copy overwrites
    // it.
    const std::uint16_t memory = GlobalAlloc(GMEM_DDESHARE | GMEM_MOVEABLE, size > 0 ? size : 1);
    Check(memory != 0, "the command memory");
    auto* bytes = static_cast<std::uint8_t*>(GlobalLock(memory));
    bytes[0] = 0;
    if (size > 0)
        std::memcpy(bytes, data, size);
    GlobalUnlock(memory);
    // The handle travels in the high word of lParam, and the answer is expected to bring it back
    // in the same place.
    Check(PostMessage(server.Handle(), WM_DDE_EXECUTE, client.Handle().Value, MakeLong(0, memory)), "posted");
    QueuedMessage message;
    // The execute and the answer to it both pass through this queue, so the loop runs until it is
    // empty; only then does the client hold all it was sent.
    while (PeekMessage(message, PeekRemove::Remove))
        DispatchMessage(message);
    Check(client.Received.size() == 1 && client.Received[0].Message == WM_DDE_ACK &&
              HighWord(client.Received[0].LParam) == memory,
          "one answer that hands the memory back");
    Check(GlobalFree(memory) == 0, "the memory is freed once");
    const bool positive = (LowWord(client.Received[0].LParam) & DdeAckPositive) != 0;
    // Only this direction is checked: a text that reads well may still be refused for what it
    // asks.
    if (!parsed) {
        Check(!positive, "a text that does not read is refused");
        Check(fs::is_empty(world.Home), "a refused text changes nothing");
    }
    CheckMenuFiles(world);
    // The mark outlives the input that made it, so a program that starts late is still noticed on
    // a later input.
    Check(!fs::exists(world.Mark), "no program runs");
    return 0;
}
