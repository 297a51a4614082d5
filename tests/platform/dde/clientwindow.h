#pragma once

// The client end of a conversation with a server of the message layer, for the
// tests and the fuzz target of the Program Manager stand-in: it answers nothing
// and keeps every message it gets, in order. Header only, so that the fuzz
// target, built on its own, needs no test library.

#include "platform/dde/messagewindow.h"

#include <cstdint>
#include <vector>

class ClientWindow final : public MessageWindow {
public:
    std::uint32_t WindowProc(unsigned message, std::uint16_t wParam, std::uint32_t lParam) override
    {
        Received.push_back({Handle(), message, wParam, lParam});
        return 0;
    }
    std::vector<QueuedMessage> Received;
};
