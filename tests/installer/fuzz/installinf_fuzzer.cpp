// Feeds arbitrary files to CheckInfFile as the INSTALL.INF of a distribution
// disk. Whatever the file holds, the step must tell valid from invalid the way
// the later steps rely on: a valid file names a product and at most 20 files,
// each a plain name of at most 12 characters inside the source and target
// directories, and gives texts that the Program Manager commands carry as they
// are, each argument whole; an invalid one shows the control file message once
// and nothing else. Either way the log gets one line per event.

#include "installer/checkinffile.h"
#include "installer/installmessages.h"
#include "installer/pmgroup.h"
#include "platform/dde/progmancommand.h"
#include "platform/dos/dosdrives.h"
#include "platform/messagebox.h"
#include "tests/support/fuzzrun.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::vector<MessageBoxCall> Boxes;
std::vector<unsigned> Beeps;

// A disk as drive A holding the installer, and a home folder as drive C for the
// log, for the whole run.
struct World {
    std::filesystem::path Root;
    std::filesystem::path Disk;
    std::filesystem::path Home;
};

const World& TheWorld()
{
    static const World world = [] {
        const std::filesystem::path root = MakeScratchFolder("installinf");
        World made{root, root / "disk", root / "home"};
        std::filesystem::create_directories(made.Disk);
        std::filesystem::create_directories(made.Home);
        std::ofstream(made.Root / "win.ini") << "[drives]\nA=" << made.Disk.string() << "\nC=" << made.Home.string()
                                             << "\n";
        ::setenv("ONDULOR_WINDIR", root.c_str(), 1);
        ReloadDosDrives(made.Disk / "install");
        return made;
    }();
    return world;
}

bool HasControlCharacter(std::string_view text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return true;
    return false;
}

// A name that stays inside the directory it is joined to.
bool StaysInItsDirectory(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("\\/:") == std::string_view::npos &&
           !HasControlCharacter(name);
}

// The lines of the log, each ended by carriage return and line feed, with no
// line break inside any of them.
std::vector<std::string> LogLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        Check(end != std::string::npos, "every log line ends with CR LF");
        const std::string line = text.substr(start, end - start);
        Check(line.find_first_of("\r\n") == std::string::npos, "no line break inside a log line");
        lines.push_back(line);
        start = end + 2;
    }
    return lines;
}

// The four commands carry the product and the program's path as single arguments.
void CheckGroupCommands(InstallState& state)
{
    state.TargetDir = "C:\\ONDULOR\\";
    const std::vector<std::string> commands = PMGroupCommands(state);
    const std::vector<ProgManCommand> expected = {
        {"CreateGroup", {state.Product}},
        {"ShowGroup", {state.Product, "1"}},
        {"ReplaceItem", {state.Product}},
        {"AddItem", {state.TargetDir + state.Program, state.Product}},
    };
    Check(commands.size() == expected.size(), "four group commands");
    Check(state.Program.find(' ') == std::string::npos, "the program is the command line's first word");
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const auto parsed = ParseProgManCommands(commands[i]);
        Check(parsed && parsed->size() == 1 && parsed->front() == expected[i],
              "a group command is one command with the texts as they are");
    }
}

} // namespace

// The installer's boxes and beeps, recorded: there is no one to answer them.
int MessageBox(QWidget*, std::string_view text, std::string_view caption, unsigned flags)
{
    Boxes.push_back({std::string(text), std::string(caption), flags});
    return IDOK;
}

void MessageBeep(unsigned flags)
{
    Beeps.push_back(flags);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const World& world = TheWorld();
    {
        std::ofstream out(world.Disk / "INSTALL.INF", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Boxes.clear();
    Beeps.clear();
    InstallState state;
    state.InstallLog.Open(world.Home / "Install.LOG");
    const bool valid = CheckInfFile(state, nullptr);
    state.InstallLog.Close();

    if (valid) {
        Check(Boxes.empty() && Beeps.empty(), "a valid file shows nothing");
    } else {
        Check(Boxes.size() == 1 && Beeps.size() == 1, "an invalid file shows one message");
        Check(Boxes[0].Text == InfFileProblemText && Boxes[0].Caption == InstallErrorCaption &&
                  Boxes[0].Flags == (MB_ICONSTOP | MB_OK) && Beeps[0] == MB_ICONSTOP,
              "the control file message");
    }
    Check(state.SourceDir == "A:", "the source directory is the installer's");
    Check(Characters(state.Product) <= MaxInstallText && Characters(state.Program) <= MaxInstallText,
          "product and program within 256 characters");
    Check(state.FileCount <= MaxInstallFiles, "at most 20 files");

    const std::vector<std::string> lines = LogLines(ReadAll(world.Home / "Install.LOG"));
    const std::size_t fileLines = state.Product.empty() ? 0 : 1 + static_cast<std::size_t>(std::max(0, state.FileCount));
    Check(lines.size() == 4 + fileLines, "one log line per event");
    Check(lines[0] == "CheckInfFile", "the step's name opens its lines");

    if (!valid)
        return 0;
    Check(!state.Product.empty(), "a valid file names the product");
    Check(state.FileCount >= 0, "a valid file names no negative count of files");
    for (int j = 1; j <= state.FileCount; ++j) {
        for (const std::string& name : {state.SourceFiles[static_cast<std::size_t>(j)],
                                        state.TargetFiles[static_cast<std::size_t>(j)]}) {
            Check(StaysInItsDirectory(name), "a valid file's names stay inside their directories");
            Check(Characters(name) <= MaxFileName, "a file name of at most 12 characters");
        }
    }
    CheckGroupCommands(state);
    return 0;
}
