#include "installer/pmgroup.h"

#include "installer/installmessages.h"
#include "platform/dde/ddemessages.h"
#include "platform/dde/globalatoms.h"
#include "platform/dde/globalmemory.h"
#include "platform/messagebox.h"

#include <QEventLoop>
#include <QTimer>

#include <cstring>

namespace {

constexpr std::string_view ServiceName = "PROGMAN";

// Hands the command over to the server; false when the memory could not be had
// or the post failed, which leaves nothing behind.
bool PostCommand(const std::string& command, const DdeConversation& conversation, WindowHandle client)
{
    const std::uint16_t memory = GlobalAlloc(GMEM_DDESHARE | GMEM_MOVEABLE, command.size() + 1);
    if (memory == 0)
        return false;
    auto* bytes = static_cast<char*>(GlobalLock(memory));
    if (bytes == nullptr) {
        GlobalFree(memory);
        return false;
    }
    std::memcpy(bytes, command.c_str(), command.size() + 1);
    GlobalUnlock(memory);
    if (!PostMessage(conversation.DdeServer, WM_DDE_EXECUTE, client.Value, MakeLong(0, memory))) {
        GlobalFree(memory);
        return false;
    }
    return true;
}

// Ends the wait of DoPMCmd, if it waits.
void EndWait(const DdeConversation& conversation)
{
    if (conversation.Waiting != nullptr)
        conversation.Waiting->quit();
}

} // namespace

std::vector<std::string> PMGroupCommands(const InstallState& state)
{
    const std::string& product = state.Product;
    return {
        "[CreateGroup(\"" + product + "\")]",
        "[ShowGroup(\"" + product + "\",1)]",
        "[ReplaceItem(\"" + product + "\")]",
        "[AddItem(\"" + state.TargetDir + state.Program + "\",\"" + product + "\")]",
    };
}

bool DoPMCmd(InstallState& state, DdeConversation& conversation, WindowHandle client, const std::string& command,
             std::chrono::milliseconds wait)
{
    state.InstallLog.Append("  DoPMCmd: " + command + ": ");
    conversation.CommandRejected = false;
    conversation.CommandAcked = false;
    if (PostCommand(command, conversation, client)) {
        // The answer arrives through the message queue, which the toolkit's event
        // loop hands on with its own events, so the screen stays drawn meanwhile.
        // The answer, or the server's end of the conversation, ends the wait; a
        // server that never answers must not hold the installer for ever, so the
        // wait is bounded. Without an answer the command counts as rejected.
        QEventLoop loop;
        QTimer::singleShot(wait, &loop, &QEventLoop::quit);
        conversation.Waiting = &loop;
        if (conversation.DdeConnected && !conversation.CommandAcked && !conversation.CommandRejected)
            loop.exec();
        conversation.Waiting = nullptr;
        if (!conversation.CommandAcked)
            conversation.CommandRejected = true;
    }
    state.InstallLog.AppendLine(conversation.CommandRejected ? "rejected by ProgMan" : "OK");
    return conversation.CommandAcked;
}

bool SetUpPMGroup(InstallState& state, DdeConversation& conversation, WindowHandle client, QWidget* owner,
                  std::chrono::milliseconds wait)
{
    state.InstallLog.AppendLine("SetUpPMGroup");
    conversation.CommandRejected = false;
    state.PMGroupCreated = false;
    state.MessageText = PMGroupQuestionText(state.Product);
    if (ShowInstallMessage(owner, state.MessageText, InstallCaption, MB_ICONQUESTION | MB_YESNO) != IDYES)
        return true;

    state.InstallLog.AppendLine("  setting up PM group");
    conversation.DdeConnected = false;
    const std::uint16_t application = GlobalAddAtom(ServiceName);
    const std::uint16_t topic = GlobalAddAtom(ServiceName);
    SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, client.Value, MakeLong(application, topic));
    GlobalDeleteAtom(application);
    GlobalDeleteAtom(topic);

    if (conversation.DdeConnected && IsWindow(conversation.DdeServer)) {
        state.InstallLog.AppendLine("  DDE link established");
        for (const std::string& command : PMGroupCommands(state))
            DoPMCmd(state, conversation, client, command, wait);
        PostMessage(conversation.DdeServer, WM_DDE_TERMINATE, client.Value, 0);
        state.InstallLog.AppendLine("  DDE link closed");
    } else {
        state.InstallLog.AppendLine("  DDE link not established");
    }

    if (!conversation.DdeConnected || conversation.CommandRejected) {
        ShowInstallMessage(owner, PMGroupFailedText, InstallErrorCaption, MB_ICONSTOP | MB_OK);
        return false;
    }
    state.PMGroupCreated = true;
    return true;
}

void HandleDdeAck(DdeConversation& conversation, std::uint16_t wParam, std::uint32_t lParam)
{
    if (!conversation.DdeConnected) {
        // The answer to the initiation: its atoms are ours to delete.
        conversation.DdeConnected = true;
        conversation.DdeServer = WindowHandle{wParam};
        if (LowWord(lParam) != 0)
            GlobalDeleteAtom(LowWord(lParam));
        if (HighWord(lParam) != 0)
            GlobalDeleteAtom(HighWord(lParam));
        return;
    }
    if (wParam != conversation.DdeServer.Value) {
        // A second server answering the initiation is not taken for an answer to a
        // command: its atoms are deleted and its conversation is ended at once.
        if (LowWord(lParam) != 0)
            GlobalDeleteAtom(LowWord(lParam));
        if (HighWord(lParam) != 0)
            GlobalDeleteAtom(HighWord(lParam));
        PostMessage(WindowHandle{wParam}, WM_DDE_TERMINATE, 0, 0);
        return;
    }
    if ((LowWord(lParam) & DdeAckPositive) != 0)
        conversation.CommandAcked = true;
    else
        conversation.CommandRejected = true;
    if (HighWord(lParam) != 0)
        GlobalFree(HighWord(lParam));
    EndWait(conversation);
}

void HandleDdeTerminate(DdeConversation& conversation)
{
    conversation.DdeConnected = false;
    EndWait(conversation);
}
