#pragma once
// Top-level windows of the in-process message layer that DDE conversations run
// on: each MessageWindow has a 16-bit handle while it exists, and a window
// procedure that receives what is sent or posted to it. SendMessage calls the
// procedure at once (or that of every window, for the broadcast handle 0xFFFF);
// PostMessage puts the message into the one queue of the thread, which
// PeekMessage reads and DispatchMessage hands to the window it is for. While the
// toolkit's event loop runs, it hands on what the queue holds as well, so that a
// conversation can wait for its answer in an event loop of its own.
//
// The layer knows nothing of the toolkit's own windows: it carries the messages
// of the DDE conversation and no more. Messages for
// a window that is gone are dropped when they are taken from the queue.
// Everything runs on the one thread of the program.
#include <cstdint>

struct WindowHandle {
    std::uint16_t Value = 0;
    friend bool operator==(WindowHandle, WindowHandle) = default;
};

// Sends to every top-level window of the layer.
inline constexpr WindowHandle HWND_BROADCAST{0xFFFF};

// A message as the queue holds it.
struct QueuedMessage {
    WindowHandle Window;
    unsigned Message = 0;
    std::uint16_t WParam = 0;
    std::uint32_t LParam = 0;
};

class MessageWindow {
public:
    MessageWindow();
    virtual ~MessageWindow();
    MessageWindow(const MessageWindow&) = delete;
    MessageWindow& operator=(const MessageWindow&) = delete;

    WindowHandle Handle() const { return Own; }

    // The window procedure; gives the message's result (0 when not handled).
    virtual std::uint32_t WindowProc(unsigned message, std::uint16_t wParam, std::uint32_t lParam) = 0;

private:
    WindowHandle Own;
};

// Calls the window procedure of window at once and gives its result; 0 when there
// is no such window. To HWND_BROADCAST it goes to every window in the order they
// were made (the windows made during the broadcast do not get it), giving 0.
std::uint32_t SendMessage(WindowHandle window, unsigned message, std::uint16_t wParam, std::uint32_t lParam);
// Queues the message; false when there is no such window (broadcasts are not posted).
bool PostMessage(WindowHandle window, unsigned message, std::uint16_t wParam, std::uint32_t lParam);

enum class PeekRemove {
    NoRemove,
    Remove,
};
// Takes the oldest queued message for any window into message; false when the
// queue is empty. With NoRemove it stays in the queue.
bool PeekMessage(QueuedMessage& message, PeekRemove remove);
// Hands a taken message to its window's procedure; 0 when the window is gone.
std::uint32_t DispatchMessage(const QueuedMessage& message);
bool IsWindow(WindowHandle window);
