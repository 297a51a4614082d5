#pragma once

// Messages to a window beyond the toolkit's own events: the private messages a
// program posts to its windows (numbers from WM_USER up to 0xBFFF) and the timer
// message of SetTimer. Each reaches the window as a WindowMessageEvent in its
// event() handler, so one handler sees all of them.
//
// Timers have the ids the program gives them, one timer per id and window; a
// timer lives until KillTimer or the end of its window. It does not queue more
// than the toolkit's own event queue does, and it knows no other message.

#include <QEvent>

#include <cstdint>

class QObject;

inline constexpr unsigned WM_SYSCOMMAND = 0x0112;
inline constexpr unsigned WM_TIMER = 0x0113;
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

// Starts (or restarts) timer id of window: every milliseconds it posts WM_TIMER
// with id as its word parameter. Gives id, or 0 when id is 0 or there is no window.
unsigned SetTimer(QObject* window, unsigned id, unsigned milliseconds);

// Stops timer id of window; false when it was not running.
bool KillTimer(QObject* window, unsigned id);

// Whether timer id of window runs, and its period in milliseconds (0 when not).
bool TimerRunning(const QObject* window, unsigned id);
int TimerPeriod(const QObject* window, unsigned id);
