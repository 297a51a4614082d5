#pragma once

// Messages to a window beyond the toolkit's own events: the private messages one
// window of the program posts to another that it cannot call (numbers from
// WM_USER up to 0xBFFF), such as a request for help. Each reaches the window as
// a WindowMessageEvent in its event() handler, so one handler sees all of them.
// It does not queue more than the toolkit's own event queue does, and it knows
// no other message; a window's own timers and deferred steps are QTimer members
// and queued calls.

#include <QEvent>

#include <cstdint>

class QObject;

inline constexpr unsigned WM_USER = 0x0400;

class WindowMessageEvent final : public QEvent {
public:
    WindowMessageEvent(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);

    unsigned Message() const { return MessageNumber; }
    std::uintptr_t WParam() const { return WordParameter; }
    std::intptr_t LParam() const { return LongParameter; }

    // The event type all window messages share.
    static QEvent::Type EventType();

private:
    unsigned MessageNumber = 0;
    std::uintptr_t WordParameter = 0;
    std::intptr_t LongParameter = 0;
};

// Queues message for window; it is handled after the current event. False when
// there is no window.
bool PostMessage(QObject* window, unsigned message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);

// Hands message to window at once; true when the window handled it.
bool SendMessage(QObject* window, unsigned message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);
