#pragma once
// The installer's window in the DDE message layer: the client of the Program
// Manager conversation, which hands WM_DDE_ACK and WM_DDE_TERMINATE to the
// handlers of the group step with the conversation it belongs to. It belongs to
// the main window and lives as long as it.
#include "installer/pmgroup.h"
#include "platform/dde/messagewindow.h"

class DdeClientWindow final : public MessageWindow {
public:
    explicit DdeClientWindow(DdeConversation& conversation);

    std::uint32_t WindowProc(unsigned message, std::uint16_t wParam, std::uint32_t lParam) override;

private:
    DdeConversation& Conversation;
};
