/*
 * Runs the installer's Program Manager group step against DDE servers living in the same process
 * and checks its result, the log, the message boxes and what it leaves allocated. The client
 * broadcasts an initiation, a server acknowledges, and each command then travels as a global
 * memory handle that the answer hands back. The fixture prepares the product and takes baselines,
 * which the tests compare with afterwards. Some tests run the whole step; others open the
 * conversation by hand and send a single command, to reach the finer outcomes of the wait.
 */
#include "installer/pmgroup.h"

#include "installer/checkinffile.h"
#include "installer/ddeclientwindow.h"
#include "installer/installlog.h"
#include "installer/installmessages.h"
#include "installer/runinstallation.h"
#include "platform/dde/ddemessages.h"
#include "platform/dde/desktopmenu.h"
#include "platform/dde/globalatoms.h"
#include "platform/dde/globalmemory.h"
#include "platform/dde/programmanager.h"
#include "platform/dos/dosdrives.h"
#include "tests/installer/installerfixture.h"
#include "tests/platform/dde/menuenvironment.h"

#include <QTimer>

#include <fstream>
#include <memory>

namespace {

namespace fs = std::filesystem;

// A server that answers the initiation and then each command as told: the
// commands whose text contains Reject are refused, and with Silent it never answers.
class ScriptedServer final : public MessageWindow {
public:
    // The order of the branches sets which switch wins: AnswerLater goes before HangUp and Silent,
    // and HangUp before Silent. The bare WM_DDE_EXECUTE branch near the end is therefore reached
    // only by a silent server.
    std::uint32_t WindowProc(unsigned message, std::uint16_t wParam, std::uint32_t lParam) override
    {
        if (message == WM_DDE_INITIATE) {
            // The acknowledgement is sent, not posted, so the client is connected by the time its
            // own broadcast returns. Both atoms travel in the message and are left to the receiver
            // to delete.
            SendMessage(WindowHandle{wParam}, WM_DDE_ACK, Handle().Value,
                        MakeLong(GlobalAddAtom("PROGMAN"), GlobalAddAtom("PROGMAN")));
        } else if (message == WM_DDE_EXECUTE && AnswerLater) {
            // The answer comes from a toolkit event of its own, as from a server
            // that has to look first.
            const WindowHandle client{wParam};
            const std::uint16_t memory = HighWord(lParam);
            // The handle and the client are captured by value because this call has returned when
            // the timer fires. The server itself is captured by pointer and must still exist then.
            QTimer::singleShot(0, [this, client, memory] {
                AnsweredLater = PostMessage(client, WM_DDE_ACK, Handle().Value, MakeLong(DdeAckPositive, memory));
            });
        } else if (message == WM_DDE_EXECUTE && !Silent && !HangUp) {
            const std::uint16_t memory = HighWord(lParam);
            // The text is copied while the block is locked, as the pointer holds good only until
            // the unlock.
            const std::string command(static_cast<const char*>(GlobalLock(memory)));
            GlobalUnlock(memory);
            Commands.push_back(command);
            // An empty Reject needs its own test, since find("") matches at position 0 and would
            // refuse every command.
            const bool refuse = !Reject.empty() && command.find(Reject) != std::string::npos;
            // The low word carries the verdict, 0 for a refusal, and the high word returns the
            // memory handle. The server does not free the block here; that falls to the client.
            PostMessage(WindowHandle{wParam}, WM_DDE_ACK, Handle().Value,
                        MakeLong(refuse ? 0 : DdeAckPositive, memory));
        } else if (message == WM_DDE_EXECUTE && HangUp) {
            // It ends the conversation instead of answering; the memory is dropped.
            GlobalFree(HighWord(lParam));
            PostMessage(WindowHandle{wParam}, WM_DDE_TERMINATE, Handle().Value, 0);
        } else if (message == WM_DDE_EXECUTE) {
            // The handles are kept so that the test can free the blocks itself, no answer ever
            // handing them back.
            Unanswered.push_back(HighWord(lParam));
        } else if (message == WM_DDE_TERMINATE) {
            Terminated = true;
        }
        return 0;
    }
    std::string Reject;
    bool Silent = false;
    bool HangUp = false;
    bool AnswerLater = false;
    bool AnsweredLater = false;
    bool Terminated = false;
    std::vector<std::string> Commands;
    std::vector<std::uint16_t> Unanswered;
};

// Gives each test a parsed control file, an installed program file and a DDE client that is not
// yet connected.
class PMGroupTest : public InstallerFixture {
protected:
    void SetUp() override
    {
        InstallerFixture::SetUp();
        WriteThreeFileProduct();
        OpenLog();
        ASSERT_TRUE(CheckInfFile(State, nullptr));
        // Set by hand because no target dialog runs here. The closing backslash matters: the
        // program name is appended to it directly.
        State.TargetDir = "C:\\ONDULOR\\";
        fs::create_directories(Home / "ONDULOR");
        std::ofstream(Home / "ONDULOR" / "Ondulor") << "program";
        // The baselines come last, so that the log lines and the allocations of the setup itself
        // are not charged to the test.
        LogMark = LogText()->size();
        Blocks = GlobalBlockCount();
        Atoms = GlobalAtomCount();
    }
    void TearDown() override
    {
        // Messages still queued are delivered before the base fixture is taken down. A server
        // local to the test body is already gone by now, while Client still lives.
        QueuedMessage message;
        while (PeekMessage(message, PeekRemove::Remove))
            DispatchMessage(message);
        InstallerFixture::TearDown();
    }

    // The wait can be shortened by tests whose server never answers, which would otherwise sit
    // through the full default.
    bool RunStep(std::chrono::milliseconds wait = PMCommandWait)
    {
        return SetUpPMGroup(State, Conversation, Client.Handle(), nullptr, wait);
    }
    // Returns what was logged since SetUp. The log file must still exist, as the optional is
    // dereferenced.
    std::string NewLog() const { return LogText()->substr(LogMark); }

    MenuEnvironment Environment;
    DdeConversation Conversation;
    // Declared after Conversation, to which it is bound, so that it is built later and destroyed
    // earlier.
    DdeClientWindow Client{Conversation};
    std::size_t LogMark = 0;
    std::size_t Blocks = 0;
    std::size_t Atoms = 0;
};

TEST_F(PMGroupTest, TheCommandsJoinTheDirectoryAndTheProgram)
{
    // "C:\ONDULOR\" and "Ondulor" give "C:\ONDULOR\Ondulor" with no separator added. ReplaceItem
    // stands before AddItem, so an icon from an earlier installation gives way to the new one.
    EXPECT_EQ(PMGroupCommands(State),
              (std::vector<std::string>{"[CreateGroup(\"Ondulor\")]", "[ShowGroup(\"Ondulor\",1)]",
                                        "[ReplaceItem(\"Ondulor\")]",
                                        "[AddItem(\"C:\\ONDULOR\\Ondulor\",\"Ondulor\")]"}));
}

TEST_F(PMGroupTest, TheStandInAcceptsAllFourCommands)
{
    ProgramManager server;
    Answers = {IDYES};
    EXPECT_TRUE(RunStep());
    EXPECT_TRUE(State.PMGroupCreated);
    EXPECT_EQ(NewLog(), Lines({"SetUpPMGroup", "  setting up PM group", "  DDE link established",
                               "  DoPMCmd: [CreateGroup(\"Ondulor\")]: OK", "  DoPMCmd: [ShowGroup(\"Ondulor\",1)]: OK",
                               "  DoPMCmd: [ReplaceItem(\"Ondulor\")]: OK",
                               "  DoPMCmd: [AddItem(\"C:\\ONDULOR\\Ondulor\",\"Ondulor\")]: OK",
                               "  DDE link closed"}));
    // A successful step asks its question and shows no further box.
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Call.Text, PMGroupQuestionText("Ondulor"));
    EXPECT_EQ(Boxes[0].Call.Caption, "Install");
    EXPECT_EQ(Boxes[0].Call.Flags, MB_ICONQUESTION | MB_YESNO);
    EXPECT_EQ(Boxes[0].Beep, MB_ICONQUESTION);
    EXPECT_EQ(GlobalBlockCount(), Blocks) << "every command's memory was freed";
    EXPECT_EQ(GlobalAtomCount(), Atoms) << "every atom was deleted";

    const fs::path launcher = Environment.Data() / "applications" / "ondulor-ondulor.desktop";
    const std::string text = ReadWholeFile(launcher);
    // The launcher needs the path on the host, so the DOS path sent in AddItem must have been
    // translated through the drive mapping.
    EXPECT_NE(text.find("Exec=\"" + (Home / "ONDULOR" / "Ondulor").string() + "\"\n"), std::string::npos) << text;
    for (const fs::path& file :
         {launcher, Environment.Data() / "desktop-directories" / "ondulor-ondulor.directory"}) {
        // Without a result there is no verdict to check, and the file is passed over.
        if (const auto result = ValidateDesktopFile(file)) {
            EXPECT_TRUE(result->Passed) << file << ": " << result->Output;
        }
    }
}

// A control file written on Windows holds its names in the Windows character set;
// the menu files must still be valid UTF-8, as the desktop reads them.
TEST_F(PMGroupTest, AProductNameInTheWindowsCharacterSetMakesValidMenuFiles)
{
    // The bytes e9, 93 and 94 are an accented e and the curly quotes in the Windows character set.
    // The literal is split before "Bio" because B is a hexadecimal digit and would be drawn into
    // the escape.
    WriteControlFile("Product=Caf\xe9 \x93" "Bio\x94\r\nProgram=Ondulor\r\nFiles=0\r\n");
    // Reads the control file a second time, replacing the product that SetUp had loaded into
    // State.
    ASSERT_TRUE(CheckInfFile(State, nullptr));
    EXPECT_EQ(State.Product, "Caf\xc3\xa9 \xe2\x80\x9c" "Bio\xe2\x80\x9d");
    EXPECT_NE(LogText()->find("  Product = Caf\xc3\xa9 \xe2\x80\x9c" "Bio\xe2\x80\x9d\r\n"), std::string::npos);
    ProgramManager server;
    Answers = {IDYES};
    ASSERT_TRUE(RunStep());
    const std::string id = std::string(DesktopVendor) + "-" + DesktopIdPart(State.Product);
    const fs::path launcher = Environment.Data() / "applications" / (id + ".desktop");
    const fs::path label = Environment.Data() / "desktop-directories" / (id + ".directory");
    EXPECT_NE(ReadWholeFile(launcher).find("Name=Caf\xc3\xa9 \xe2\x80\x9c" "Bio\xe2\x80\x9d\n"), std::string::npos);
    for (const fs::path& file : {launcher, label}) {
        if (const auto result = ValidateDesktopFile(file)) {
            EXPECT_TRUE(result->Passed) << file << ": " << result->Output;
        }
    }
}

struct RejectCase {
    const char* Name;
    const char* Reject;
    // Whether the step as a whole still succeeds when the command is refused.
    bool Succeeds;
};

class PMGroupRejections : public PMGroupTest, public testing::WithParamInterface<RejectCase> {};

TEST_P(PMGroupRejections, OnlyARejectedAddItemFailsTheStep)
{
    ScriptedServer server;
    server.Reject = GetParam().Reject;
    Answers = {IDYES};
    EXPECT_EQ(RunStep(), GetParam().Succeeds);
    EXPECT_EQ(State.PMGroupCreated, GetParam().Succeeds);
    // A refusal does not cut the sequence short: the commands after the refused one are sent too.
    EXPECT_EQ(server.Commands.size(), 4u) << "every command is sent";
    QueuedMessage message;
    // A terminate message still in the queue reaches the server only when it is dispatched, which
    // has to happen before the server goes out of scope.
    while (PeekMessage(message, PeekRemove::Remove))
        DispatchMessage(message);
    EXPECT_TRUE(server.Terminated) << "the conversation is closed";
    const std::string log = NewLog();
    const std::size_t rejected = log.find("rejected by ProgMan");
    ASSERT_NE(rejected, std::string::npos) << log;
    EXPECT_EQ(log.rfind("rejected by ProgMan"), rejected) << "only the one command";
    // Searches backwards from the rejection to the start of its log line. The prefix "  DoPMCmd:
    // [" is 12 characters long, so lineStart + 12 is where the command's name begins.
    const std::size_t lineStart = log.rfind("  DoPMCmd: [", rejected);
    EXPECT_EQ(log.compare(lineStart + 12, std::string(GetParam().Reject).size(), GetParam().Reject), 0) << log;
    EXPECT_EQ(GlobalBlockCount(), Blocks);
    if (GetParam().Succeeds) {
        EXPECT_EQ(Boxes.size(), 1u);
    } else {
        ASSERT_EQ(Boxes.size(), 2u);
        EXPECT_EQ(Boxes[1].Call.Text, PMGroupFailedText);
        EXPECT_EQ(Boxes[1].Call.Caption, "Installation error");
        EXPECT_EQ(Boxes[1].Call.Flags, MB_ICONSTOP | MB_OK);
        EXPECT_EQ(Boxes[1].Beep, MB_ICONSTOP);
    }
}

INSTANTIATE_TEST_SUITE_P(Installer, PMGroupRejections,
                         testing::Values(RejectCase{"CreateGroup", "CreateGroup", true},
                                         RejectCase{"ShowGroup", "ShowGroup", true},
                                         RejectCase{"ReplaceItem", "ReplaceItem", true},
                                         RejectCase{"AddItem", "AddItem", false}),
                         [](const testing::TestParamInfo<RejectCase>& info) { return std::string(info.param.Name); });

TEST_F(PMGroupTest, NoToTheQuestionSucceedsWithoutAGroup)
{
    ProgramManager server;
    Answers = {IDNO};
    EXPECT_TRUE(RunStep());
    // The step's result and this flag differ here: declining is a success, but the closing message
    // must not speak of a group.
    EXPECT_FALSE(State.PMGroupCreated);
    EXPECT_EQ(NewLog(), Lines({"SetUpPMGroup"}));
    EXPECT_FALSE(fs::exists(Environment.Data() / "applications"));
}

TEST_F(PMGroupTest, WithoutAServerTheStepFails)
{
    Answers = {IDYES};
    EXPECT_FALSE(RunStep());
    EXPECT_FALSE(State.PMGroupCreated);
    EXPECT_EQ(NewLog(), Lines({"SetUpPMGroup", "  setting up PM group", "  DDE link not established"}));
    ASSERT_EQ(Boxes.size(), 2u);
    EXPECT_EQ(Boxes[1].Call.Text, PMGroupFailedText);
    // The atoms made for the initiation must be deleted even when nobody answers it.
    EXPECT_EQ(GlobalAtomCount(), Atoms);
}

TEST_F(PMGroupTest, AnUnansweredCommandCountsAsRejectedAfterTheWait)
{
    ScriptedServer server;
    server.Silent = true;
    Answers = {IDYES};
    EXPECT_FALSE(RunStep(std::chrono::milliseconds(20)));
    const std::string log = NewLog();
    // AddItem is the last command, so its line also shows that the step went on after the earlier
    // commands had run out of time.
    EXPECT_NE(log.find("  DoPMCmd: [AddItem(\"C:\\ONDULOR\\Ondulor\",\"Ondulor\")]: rejected by ProgMan\r\n"),
              std::string::npos)
        << log;
    for (const std::uint16_t memory : server.Unanswered)
        GlobalFree(memory);
}

TEST_F(PMGroupTest, AServerThatHangsUpEndsTheWaitAsARejection)
{
    ScriptedServer server;
    server.HangUp = true;
    const std::uint16_t application = GlobalAddAtom("PROGMAN");
    // Opens the conversation by hand, since DoPMCmd expects one. A single atom serves as both
    // application and topic, and it can be deleted once the synchronous broadcast has returned.
    SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, Client.Handle().Value, MakeLong(application, application));
    GlobalDeleteAtom(application);
    ASSERT_TRUE(Conversation.DdeConnected);
    EXPECT_FALSE(DoPMCmd(State, Conversation, Client.Handle(), "[CreateGroup(\"Ondulor\")]"));
    EXPECT_TRUE(Conversation.CommandRejected);
    EXPECT_FALSE(Conversation.DdeConnected);
    EXPECT_EQ(NewLog(), Lines({"  DoPMCmd: [CreateGroup(\"Ondulor\")]: rejected by ProgMan"}));
    // The server freed the block before hanging up, so the client must not count on getting it
    // back.
    EXPECT_EQ(GlobalBlockCount(), Blocks);
}

// The wait for an answer is an event loop: the toolkit's own events run in it,
// and an answer that one of them brings about reaches the client and ends it.
TEST_F(PMGroupTest, TheAnswerCanComeFromTheToolkitsEventsDuringTheWait)
{
    ScriptedServer server;
    server.AnswerLater = true;
    const std::uint16_t application = GlobalAddAtom("PROGMAN");
    SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, Client.Handle().Value, MakeLong(application, application));
    GlobalDeleteAtom(application);
    ASSERT_TRUE(Conversation.DdeConnected);
    // If the wait looked only at the message queue, the server's timer would never fire and the
    // command would end as rejected.
    EXPECT_TRUE(DoPMCmd(State, Conversation, Client.Handle(), "[CreateGroup(\"Ondulor\")]"));
    EXPECT_TRUE(server.AnsweredLater);
    EXPECT_EQ(NewLog(), Lines({"  DoPMCmd: [CreateGroup(\"Ondulor\")]: OK"}));
    EXPECT_EQ(GlobalBlockCount(), Blocks) << "the answer handed the memory back";
}

TEST_F(PMGroupTest, ACommandThatCannotBeHandedOverCountsAsNotRejected)
{
    // Held by pointer so that the server can be destroyed in mid-conversation while the client
    // still believes it is connected.
    auto server = std::make_unique<ScriptedServer>();
    const std::uint16_t application = GlobalAddAtom("PROGMAN");
    SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, Client.Handle().Value, MakeLong(application, application));
    GlobalDeleteAtom(application);
    ASSERT_TRUE(Conversation.DdeConnected);
    server.reset(); // the post to it fails
    // The result is false because nothing was delivered, yet the log says OK because nothing was
    // rejected. CommandRejected is what tells this case from a refusal.
    EXPECT_FALSE(DoPMCmd(State, Conversation, Client.Handle(), "[CreateGroup(\"Ondulor\")]"));
    EXPECT_FALSE(Conversation.CommandRejected);
    EXPECT_EQ(NewLog(), Lines({"  DoPMCmd: [CreateGroup(\"Ondulor\")]: OK"}));
    EXPECT_EQ(GlobalBlockCount(), Blocks) << "the memory is freed again";
}

TEST_F(PMGroupTest, TheStandInTurnedOffMeansNotCompletedAlthoughTheFilesAreThere)
{
    // The drives are written again because the whole file is replaced, and A: and C: must still
    // resolve.
    Windows.WriteFile("win.ini", "[drives]\nA=" + Disk.Path().string() + "\nC=" + Home.Path().string() +
                                     "\n[ProgMan]\nRunning=0\n");
    const auto server = StartProgramManager();
    EXPECT_EQ(server, nullptr);
    // SetUp left the log open, and RunInstallation starts a log of its own.
    State.InstallLog.Close();
    InstallSteps steps;
    // The steps before the group are reduced to success, so the group step alone decides the
    // outcome.
    steps.CheckInfFile = [] { return true; };
    steps.CheckSourceFiles = [] { return true; };
    steps.CheckTargetDir = [] { return true; };
    steps.CopyFiles = [] { return true; };
    steps.SetUpPMGroup = [this] { return RunStep(); };
    Answers = {IDYES, IDOK};
    EXPECT_FALSE(RunInstallation(State, nullptr, steps));
    // The boxes are the group question, the group failure and the closing message, in that order.
    ASSERT_EQ(Boxes.size(), 3u);
    EXPECT_EQ(Boxes[2].Call.Text, NotCompletedText("Ondulor"));
    EXPECT_TRUE(fs::exists(Home / "ONDULOR" / "Ondulor"));
    EXPECT_NE(LogText()->find("  DDE link not established\r\nEnd of installation"), std::string::npos);
}

TEST_F(PMGroupTest, ASecondAnsweringServerIsNotTakenForAnAnswer)
{
    ProgramManager first;
    ScriptedServer second;
    second.Reject = "Create"; // would fail nothing, but must not be heard
    Answers = {IDYES};
    EXPECT_TRUE(RunStep());
    // Both servers answer the broadcast; the conversation must stay with the one whose
    // acknowledgement came first.
    EXPECT_EQ(Conversation.DdeServer, first.Handle());
    EXPECT_TRUE(second.Commands.empty());
    EXPECT_EQ(NewLog().find("rejected"), std::string::npos);
    // The atoms in the second server's acknowledgement have to be deleted too, although that
    // answer is not used.
    EXPECT_EQ(GlobalAtomCount(), Atoms);
}

} // namespace
