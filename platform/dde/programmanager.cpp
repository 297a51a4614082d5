#include "platform/dde/programmanager.h"

#include "platform/dde/ddemessages.h"
#include "platform/dde/desktopmenu.h"
#include "platform/dde/globalatoms.h"
#include "platform/dde/globalmemory.h"
#include "platform/dde/progmancommand.h"
#include "platform/dos/dosdrives.h"
#include "platform/nocase.h"
#include "platform/privateprofile.h"

#include <cstring>

namespace {

constexpr std::string_view ServiceName = "PROGMAN";

std::optional<DesktopMenu> UsersMenu()
{
    auto folders = DesktopMenuFolders::FromEnvironment();
    if (!folders)
        return std::nullopt;
    return DesktopMenu(std::move(*folders));
}

// The file name at the end of a DOS path, which names an item added without a name.
std::string LastName(std::string_view path)
{
    const std::size_t slash = path.find_last_of("\\:/");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

} // namespace

std::uint32_t ProgramManager::WindowProc(unsigned message, std::uint16_t wParam, std::uint32_t lParam)
{
    switch (message) {
    case WM_DDE_INITIATE:
        Initiate(wParam, lParam);
        return 0;
    case WM_DDE_EXECUTE:
        ExecuteFromMemory(wParam, HighWord(lParam));
        return 0;
    case WM_DDE_TERMINATE:
        // The conversation ends; the client gets its terminate back.
        PostMessage(WindowHandle{wParam}, WM_DDE_TERMINATE, Handle().Value, 0);
        return 0;
    default:
        return 0;
    }
}

void ProgramManager::Initiate(std::uint16_t client, std::uint32_t lParam)
{
    const std::uint16_t application = LowWord(lParam);
    const std::uint16_t topic = HighWord(lParam);
    // An atom of 0 asks for any application or topic.
    if (application != 0 && !EqualNoCase(GlobalGetAtomName(application), ServiceName))
        return;
    if (topic != 0 && !EqualNoCase(GlobalGetAtomName(topic), ServiceName))
        return;
    const auto menu = UsersMenu();
    if (!menu || !menu->IsWritable() || !IsWindow(WindowHandle{client}))
        return;
    // The atoms of the answer are the client's to delete.
    const std::uint16_t answerApplication = GlobalAddAtom(ServiceName);
    const std::uint16_t answerTopic = GlobalAddAtom(ServiceName);
    SendMessage(WindowHandle{client}, WM_DDE_ACK, Handle().Value, MakeLong(answerApplication, answerTopic));
}

void ProgramManager::ExecuteFromMemory(std::uint16_t client, std::uint16_t memory)
{
    bool carried = false;
    // The text is read only within the block, whether or not it ends with a zero.
    if (const auto* bytes = static_cast<const char*>(GlobalLock(memory))) {
        const std::size_t size = GlobalSize(memory);
        const std::string text(bytes, ::strnlen(bytes, size));
        GlobalUnlock(memory);
        carried = Execute(text);
    }
    const std::uint16_t status = carried ? DdeAckPositive : 0;
    if (!PostMessage(WindowHandle{client}, WM_DDE_ACK, Handle().Value, MakeLong(status, memory)))
        GlobalFree(memory); // no one is left to take the memory back
}

bool ProgramManager::Execute(std::string_view commands)
{
    const auto parsed = ParseProgManCommands(commands);
    if (!parsed)
        return false;
    for (const ProgManCommand& command : *parsed)
        if (!Carry(command))
            return false;
    return true;
}

bool ProgramManager::Carry(const ProgManCommand& command)
{
    auto menu = UsersMenu();
    if (!menu)
        return false;
    const auto& arguments = command.Arguments;
    if (EqualNoCase(command.Name, "CreateGroup")) {
        // CreateGroup(name[, group file]): the group file has no meaning here.
        if (arguments.empty() || arguments.size() > 2 || !menu->CreateGroup(arguments[0]))
            return false;
        CurrentGroup = arguments[0];
        return true;
    }
    if (EqualNoCase(command.Name, "ShowGroup")) {
        // ShowGroup(name, show command): how the folder is shown is the desktop's affair.
        if (arguments.size() != 2 || !menu->GroupExists(arguments[0]))
            return false;
        CurrentGroup = arguments[0];
        return true;
    }
    if (EqualNoCase(command.Name, "ReplaceItem")) {
        if (arguments.size() != 1 || arguments[0].empty() || !menu->GroupExists(CurrentGroup))
            return false;
        ItemToReplace = arguments[0];
        return true;
    }
    if (EqualNoCase(command.Name, "AddItem")) {
        // AddItem(command line[, name[, icon and place...]]): only the program and
        // the name are used. The command line is the program's path alone, taken
        // whole, so a directory with blanks in its name ("C:\MY APPS\X") works.
        if (arguments.empty() || arguments.size() > 10 || arguments[0].empty())
            return false;
        const std::string name = arguments.size() >= 2 && !arguments[1].empty() ? arguments[1] : LastName(arguments[0]);
        // Taken whole, a command line with arguments names no file, and is refused.
        std::filesystem::path program;
        std::error_code error;
        if (TheDosDrives().Resolve(arguments[0], program) != 0 || !std::filesystem::is_regular_file(program, error))
            return false;
        // A launcher of the same name is replaced whether or not ReplaceItem asked
        // for it, as the same file name is the same item.
        ItemToReplace.clear();
        return menu->AddItem(CurrentGroup, name, program, ItemIcon);
    }
    return false;
}

bool ProgramManagerEnabled()
{
    const ProfileFile profile = ProfileFile::Load(GetWindowsDirectory() / "win.ini");
    return profile.ReadInt("ProgMan", "Running", 1) != 0;
}

std::unique_ptr<ProgramManager> StartProgramManager()
{
    if (!ProgramManagerEnabled())
        return nullptr;
    return std::make_unique<ProgramManager>();
}
