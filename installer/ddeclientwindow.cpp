/*
 * Passes the two DDE messages it knows on to their handlers with the conversation bound at
 * construction; every message, known or not, is answered with 0.
 */
#include "installer/ddeclientwindow.h"

#include "platform/dde/ddemessages.h"

DdeClientWindow::DdeClientWindow(DdeConversation& conversation)
    : Conversation(conversation)
{
}

std::uint32_t DdeClientWindow::WindowProc(unsigned message, std::uint16_t wParam, std::uint32_t lParam)
{
    if (message == WM_DDE_ACK)
        HandleDdeAck(Conversation, wParam, lParam);
    else if (message == WM_DDE_TERMINATE)
        HandleDdeTerminate(Conversation);
    return 0;
}
