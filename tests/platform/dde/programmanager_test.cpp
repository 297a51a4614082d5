/*
 * Plays the installer's side of a DDE conversation with the program manager and checks the menu
 * files that result. A client window broadcasts the initiation, posts command strings in global
 * memory to the server and reads the acknowledgements it collects. Commands act on files below the
 * fixture's temporary folders, and drive C is mapped to the temporary home so that DOS paths lead
 * to a program file made there. Everything runs on one thread, so a posted message has no effect
 * until DispatchAll runs.
 */
#include "platform/dde/programmanager.h"

#include "platform/dde/ddemessages.h"
#include "platform/dde/desktopmenu.h"
#include "platform/dde/globalatoms.h"
#include "platform/dde/globalmemory.h"
#include "platform/dos/dosdrives.h"
#include "tests/platform/dde/clientwindow.h"
#include "tests/platform/dde/menuenvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <optional>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Loops until the queue is empty, so answers that are posted while a message is being handled are
// delivered in the same call.
void DispatchAll()
{
    QueuedMessage message;
    while (PeekMessage(message, PeekRemove::Remove))
        DispatchMessage(message);
}

// Sets up the mapped drive, the program file, the client and a running server for each test, and
// holds the two helpers that carry out a conversation step.
class ProgramManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        DispatchAll();
        // Must be written before the drives are reloaded below. With C mapped to the temporary
        // home, C:\ONDULOR\Ondulor means the file ONDULOR/Ondulor created at the end of this
        // method.
        Windows.WriteFile("win.ini", "[drives]\nC=" + Environment.Home().string() + "\n");
        ReloadDosDrives(Environment.Home() / "install");
        fs::create_directories(Environment.Home() / "ONDULOR");
        std::ofstream(Environment.Home() / "ONDULOR" / "Ondulor") << "program";
    }
    void TearDown() override
    {
        // Runs while the client and the server still exist, so messages left by the test reach
        // their windows and do not stay for the next test.
        DispatchAll();
        ReloadDosDrives();
    }

    // Broadcasts the initiation for application and topic; the answering window or none.
    std::optional<WindowHandle> Initiate(const std::string& application = "PROGMAN",
                                         const std::string& topic = "PROGMAN")
    {
        const std::uint16_t applicationAtom = GlobalAddAtom(application);
        const std::uint16_t topicAtom = GlobalAddAtom(topic);
        // Drops what earlier steps left, so that an old acknowledgement cannot be taken for the
        // answer to this broadcast.
        Client.Received.clear();
        // The send returns after the windows have handled it, so the client's own atom references
        // can be released directly afterwards. No queue is dispatched here, so the answer has to
        // be sent and not posted.
        SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, Client.Handle().Value, MakeLong(applicationAtom, topicAtom));
        GlobalDeleteAtom(applicationAtom);
        GlobalDeleteAtom(topicAtom);
        // The broadcast reaches the client too; only an answer counts.
        const auto found = std::find_if(Client.Received.begin(), Client.Received.end(),
                                        [](const QueuedMessage& m) { return m.Message == WM_DDE_ACK; });
        if (found == Client.Received.end())
            return std::nullopt;
        // Copied out of the client's list, so the checks below do not depend on the list staying
        // unchanged.
        const QueuedMessage answer = *found;
        EXPECT_STRCASEEQ(GlobalGetAtomName(LowWord(answer.LParam)).c_str(), "PROGMAN");
        EXPECT_STRCASEEQ(GlobalGetAtomName(HighWord(answer.LParam)).c_str(), "PROGMAN");
        // The answer carries atom references of its own, which fall to the receiver to release;
        // keeping them would upset the atom count in the first test.
        GlobalDeleteAtom(LowWord(answer.LParam));
        GlobalDeleteAtom(HighWord(answer.LParam));
        return WindowHandle{answer.WParam};
    }

    // Sends a command string as the installer does; true when acknowledged
    // positively. The memory must come back with the answer.
    bool Execute(const std::string& command)
    {
        // One byte more than the text, for the closing zero that c_str supplies to the copy below.
        const std::uint16_t memory = GlobalAlloc(GMEM_DDESHARE | GMEM_MOVEABLE, command.size() + 1);
        std::memcpy(GlobalLock(memory), command.c_str(), command.size() + 1);
        GlobalUnlock(memory);
        Client.Received.clear();
        // The block's handle travels in the high word of lParam, and the acknowledgement is
        // expected to bring it back in the same place.
        EXPECT_TRUE(PostMessage(Server->Handle(), WM_DDE_EXECUTE, Client.Handle().Value, MakeLong(0, memory)));
        DispatchAll();
        // Exactly one answer is allowed per command. Otherwise the helper stops here, since
        // front() on an empty list would be undefined.
        EXPECT_EQ(Client.Received.size(), 1u);
        if (Client.Received.size() != 1)
            return false;
        const QueuedMessage& answer = Client.Received.front();
        EXPECT_EQ(answer.Message, WM_DDE_ACK);
        EXPECT_EQ(answer.WParam, Server->Handle().Value);
        EXPECT_EQ(HighWord(answer.LParam), memory) << "the command memory is handed back";
        // A result of 0 means the block was freed. This also shows that the server has left no
        // lock on it, as a locked block is not freed.
        EXPECT_EQ(GlobalFree(memory), 0);
        return (LowWord(answer.LParam) & DdeAckPositive) != 0;
    }

    // The three paths repeat the names the server is expected to form from group and item: Ondulor
    // and Ondulor give ondulor-ondulor in small letters.
    fs::path Launcher() const { return Environment.Data() / "applications" / "ondulor-ondulor.desktop"; }
    fs::path Directory() const { return Environment.Data() / "desktop-directories" / "ondulor-ondulor.directory"; }
    fs::path Menu() const
    {
        return Environment.Config() / "menus" / "applications-merged" / "user-ondulor-ondulor.menu";
    }

    // Members are built in this order and destroyed in reverse, so the temporary environment is in
    // place before the server starts and outlasts it.
    MenuEnvironment Environment;
    TempWindowsDirectory Windows;
    ClientWindow Client;
    std::unique_ptr<ProgramManager> Server = std::make_unique<ProgramManager>();
};

TEST_F(ProgramManagerTest, AnswersTheInitiationForProgmanOnly)
{
    const std::size_t atoms = GlobalAtomCount();
    const auto server = Initiate();
    ASSERT_TRUE(server);
    EXPECT_EQ(*server, Server->Handle());
    EXPECT_EQ(GlobalAtomCount(), atoms) << "no atom is left behind";
    EXPECT_TRUE(Initiate("progman", "ProgMan")) << "names are matched without case";
    EXPECT_FALSE(Initiate("WINWORD", "PROGMAN"));
    EXPECT_FALSE(Initiate("PROGMAN", "System"));
}

TEST_F(ProgramManagerTest, TheFourCommandsOfTheInstallerMakeTheGroupAndTheLauncher)
{
    ASSERT_TRUE(Initiate());
    EXPECT_TRUE(Execute("[CreateGroup(\"Ondulor\")]"));
    EXPECT_TRUE(fs::is_regular_file(Directory()));
    EXPECT_TRUE(fs::is_regular_file(Menu()));
    EXPECT_TRUE(Execute("[ShowGroup(\"Ondulor\",1)]"));
    // Acknowledged although no item has been added yet: the command needs the group to exist, not
    // the item.
    EXPECT_TRUE(Execute("[ReplaceItem(\"Ondulor\")]"));
    EXPECT_TRUE(Execute("[AddItem(\"C:\\ONDULOR\\Ondulor\",\"Ondulor\")]"));
    const std::string launcher = ReadWholeFile(Launcher());
    const std::string program = (Environment.Home() / "ONDULOR" / "Ondulor").string();
    // The DOS path must come out as the full path of the file, in quotes. The search includes the
    // line end, so added arguments would make it fail.
    EXPECT_NE(launcher.find("Exec=\"" + program + "\"\n"), std::string::npos) << launcher;
    EXPECT_NE(launcher.find("Name=Ondulor\n"), std::string::npos);
    EXPECT_NE(ReadWholeFile(Menu()).find("<Filename>ondulor-ondulor.desktop</Filename>"), std::string::npos);
    for (const fs::path& file : {Launcher(), Directory()}) {
        // Where the checking tool is not installed the result is empty and this part is passed
        // over, so the test does not depend on it.
        if (const auto result = ValidateDesktopFile(file)) {
            EXPECT_TRUE(result->Passed) << file << ": " << result->Output;
        }
    }
}

TEST_F(ProgramManagerTest, ShowGroupAndReplaceItemNeedAnExistingGroup)
{
    // No group has been created in this test's fresh folders, so the three commands are well
    // formed and fail for that reason alone.
    EXPECT_FALSE(Execute("[ShowGroup(\"Ondulor\",1)]"));
    EXPECT_FALSE(Execute("[ReplaceItem(\"Ondulor\")]"));
    EXPECT_FALSE(Execute("[AddItem(\"C:\\ONDULOR\\Ondulor\",\"Ondulor\")]"));
    EXPECT_FALSE(fs::exists(Launcher()));
}

TEST_F(ProgramManagerTest, RefusesWhatItCannotParseOrDoes)
{
    // The group exists beforehand, so a refused item below is refused for its own fault and not
    // for a missing group.
    ASSERT_TRUE(Execute("[CreateGroup(\"Ondulor\")]"));
    const std::vector<std::string> refused = {
        "[CreateGroup(\"Ondulor\")",               // unbalanced
        "[DeleteGroup(\"Ondulor\")]",              // not a command of ours
        "[CreateGroup()]",                         // no name
        "[ShowGroup(\"Ondulor\")]",                // no show command
        "[AddItem(\"Z:\\NOWHERE\\Ondulor\",\"Ondulor\")]", // a drive that is not mapped
        "[AddItem(\"C:\\..\\..\\etc\\passwd\",\"x\")]",     // out of the drive
        "[AddItem(\"C:\\ONDULOR\\Ondulor -x\",\"Ondulor\")]", // arguments: taken whole, no such file
        "[AddItem(\"C:\\ONDULOR\\MISSING\",\"Ondulor\")]",     // no such program
    };
    for (const std::string& command : refused)
        EXPECT_FALSE(Execute(command)) << command;
    EXPECT_FALSE(fs::exists(Launcher()));
}

TEST_F(ProgramManagerTest, ACommandStringWithoutItsZeroIsReadOnlyWithinItsMemory)
{
    const std::string command = "[CreateGroup(\"Ondulor\")]";
    // Allocates 24 bytes for 24 characters, with no room for a zero. The server therefore has to
    // take the length from the block and not look for an end mark.
    const std::uint16_t memory = GlobalAlloc(GMEM_DDESHARE, command.size());
    std::memcpy(GlobalLock(memory), command.data(), command.size());
    GlobalUnlock(memory);
    Client.Received.clear();
    PostMessage(Server->Handle(), WM_DDE_EXECUTE, Client.Handle().Value, MakeLong(0, memory));
    DispatchAll();
    ASSERT_EQ(Client.Received.size(), 1u);
    EXPECT_NE(LowWord(Client.Received[0].LParam) & DdeAckPositive, 0);
    GlobalFree(memory);
}

TEST_F(ProgramManagerTest, ItemNamesCannotLeaveTheMenuFolders)
{
    ASSERT_TRUE(Execute("[CreateGroup(\"Ondulor\")]"));
    ASSERT_TRUE(Execute("[AddItem(\"C:\\ONDULOR\\Ondulor\",\"../../../escaped\")]"));
    EXPECT_FALSE(fs::exists(Environment.Root / "escaped.desktop"));
    // The iterator does not enter subfolders, so a count of one shows that the launcher lies
    // directly in the applications folder despite the dots and slashes in its name.
    std::size_t launchers = 0;
    for (const auto& entry : fs::directory_iterator(Environment.Data() / "applications")) {
        EXPECT_EQ(entry.path().extension(), ".desktop");
        ++launchers;
    }
    EXPECT_EQ(launchers, 1u);
}

TEST_F(ProgramManagerTest, AFileItCannotWriteGetsANegativeAnswer)
{
    ASSERT_TRUE(Execute("[CreateGroup(\"Ondulor\")]"));
    fs::create_directories(Environment.Data());
    // A plain file takes the name of the folder that launchers go into, so the launcher cannot be
    // created there.
    std::ofstream(Environment.Data() / "applications") << "in the way";
    EXPECT_FALSE(Execute("[AddItem(\"C:\\ONDULOR\\Ondulor\",\"Ondulor\")]"));
}

TEST_F(ProgramManagerTest, AnUnwritableMenuMeansNoAnswerToTheInitiation)
{
    fs::create_directories(Environment.Root / "config");
    // Blocks the menus folder in the same way. The server then stays silent at the initiation,
    // before the client has sent it any command.
    std::ofstream(Environment.Root / "config" / "menus") << "in the way";
    EXPECT_FALSE(Initiate());
}

TEST_F(ProgramManagerTest, WithoutAHomeItDoesNotAnswer)
{
    // The server was built while HOME was still set, so this shows that the home is looked up when
    // the initiation arrives. The fixture's environment restores the variable afterwards.
    Environment.Set("HOME", std::nullopt);
    EXPECT_FALSE(Initiate());
}

TEST_F(ProgramManagerTest, TheConversationEndsWithATerminateBack)
{
    Client.Received.clear();
    PostMessage(Server->Handle(), WM_DDE_TERMINATE, Client.Handle().Value, 0);
    DispatchAll();
    ASSERT_EQ(Client.Received.size(), 1u);
    EXPECT_EQ(Client.Received[0].Message, WM_DDE_TERMINATE);
    EXPECT_EQ(Client.Received[0].WParam, Server->Handle().Value);
}

TEST_F(ProgramManagerTest, TheSystemProfileCanTurnItOff)
{
    EXPECT_TRUE(ProgramManagerEnabled());
    Windows.WriteFile("win.ini", "[ProgMan]\nRunning=0\n");
    EXPECT_FALSE(ProgramManagerEnabled());
    EXPECT_EQ(StartProgramManager(), nullptr);
    // The setting governs starting, while the fixture built its server directly; that one has to
    // go before the broadcast can find nobody.
    Server.reset();
    EXPECT_FALSE(Initiate()) << "no window answers when none runs";
}

} // namespace
