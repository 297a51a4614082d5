#pragma once
// SetUpPMGroup, the last step of the run: it offers a Program Manager group named
// after the product, holding one item that starts the installed program, and sets
// it up through a DDE conversation with the service PROGMAN: four commands, each
// sent with DoPMCmd and waited for. The conversation's state lives in
// DdeConversation, because the answers arrive as messages to the main window's
// DDE window, whose two handlers are here too: they end the wait for an answer.
//
// A wanted group that cannot be set up fails the step; declining it does not.
#include "installer/installstate.h"
#include "platform/dde/messagewindow.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

class QEventLoop;
class QWidget;

// How long DoPMCmd waits for the answer to one command before it counts the
// command as rejected.
inline constexpr std::chrono::milliseconds PMCommandWait{5000};

struct DdeConversation {
    bool DdeConnected = false;
    WindowHandle DdeServer;
    bool CommandAcked = false;
    bool CommandRejected = false;
    // The loop in which DoPMCmd waits for the answer, while it waits.
    QEventLoop* Waiting = nullptr;
};

// The four commands for the state's product, directory and program, in order.
std::vector<std::string> PMGroupCommands(const InstallState& state);

// The step: owner holds its message boxes, client is the window the answers come to.
bool SetUpPMGroup(InstallState& state, DdeConversation& conversation, WindowHandle client, QWidget* owner,
                  std::chrono::milliseconds wait = PMCommandWait);
// Sends command and waits for its answer; gives CommandAcked.
bool DoPMCmd(InstallState& state, DdeConversation& conversation, WindowHandle client, const std::string& command,
             std::chrono::milliseconds wait = PMCommandWait);

// The handlers of WM_DDE_ACK and WM_DDE_TERMINATE on the client window.
void HandleDdeAck(DdeConversation& conversation, std::uint16_t wParam, std::uint32_t lParam);
void HandleDdeTerminate(DdeConversation& conversation);
