#include "platform/dde/messagewindow.h"

#include <QCoreApplication>

#include <algorithm>
#include <deque>
#include <vector>

namespace {

struct Registered {
    WindowHandle Handle;
    MessageWindow* Window = nullptr;
};

// The windows in the order they were made; handles are never 0 or the broadcast
// value, and a handle is not given out again while its window exists.
std::vector<Registered>& Windows()
{
    static std::vector<Registered> windows;
    return windows;
}

std::deque<QueuedMessage>& Queue()
{
    static std::deque<QueuedMessage> queue;
    return queue;
}

std::uint16_t NextHandle = 0x0100;

// Whether the event loop has been asked to hand on the queue and has not yet.
bool HandOnAsked = false;

MessageWindow* Find(WindowHandle handle)
{
    for (const Registered& entry : Windows())
        if (entry.Handle == handle)
            return entry.Window;
    return nullptr;
}

WindowHandle FreshHandle()
{
    for (;;) {
        const WindowHandle candidate{NextHandle};
        NextHandle = NextHandle >= 0xFFFE ? 0x0100 : static_cast<std::uint16_t>(NextHandle + 1);
        if (Find(candidate) == nullptr)
            return candidate;
    }
}

// Asks the toolkit's event loop to hand on every queued message, once for all
// that are posted before it does. Without the toolkit the queue waits for
// PeekMessage.
void AskEventLoopToHandOn()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr || HandOnAsked)
        return;
    HandOnAsked = true;
    QMetaObject::invokeMethod(
        application,
        [] {
            HandOnAsked = false;
            QueuedMessage message;
            while (PeekMessage(message, PeekRemove::Remove))
                DispatchMessage(message);
        },
        Qt::QueuedConnection);
}

} // namespace

MessageWindow::MessageWindow()
    : Own(FreshHandle())
{
    Windows().push_back({Own, this});
}

MessageWindow::~MessageWindow()
{
    auto& windows = Windows();
    windows.erase(std::remove_if(windows.begin(), windows.end(),
                                 [this](const Registered& entry) { return entry.Window == this; }),
                  windows.end());
}

std::uint32_t SendMessage(WindowHandle window, unsigned message, std::uint16_t wParam, std::uint32_t lParam)
{
    if (window == HWND_BROADCAST) {
        // A window procedure may make or destroy windows while the broadcast runs,
        // so each receiver is looked up again by its handle before it is called.
        std::vector<WindowHandle> receivers;
        for (const Registered& entry : Windows())
            receivers.push_back(entry.Handle);
        for (const WindowHandle receiver : receivers)
            if (MessageWindow* target = Find(receiver))
                target->WindowProc(message, wParam, lParam);
        return 0;
    }
    MessageWindow* target = Find(window);
    return target == nullptr ? 0 : target->WindowProc(message, wParam, lParam);
}

bool PostMessage(WindowHandle window, unsigned message, std::uint16_t wParam, std::uint32_t lParam)
{
    if (Find(window) == nullptr)
        return false;
    Queue().push_back({window, message, wParam, lParam});
    AskEventLoopToHandOn();
    return true;
}

bool PeekMessage(QueuedMessage& message, PeekRemove remove)
{
    auto& queue = Queue();
    if (queue.empty())
        return false;
    message = queue.front();
    if (remove == PeekRemove::Remove)
        queue.pop_front();
    return true;
}

std::uint32_t DispatchMessage(const QueuedMessage& message)
{
    MessageWindow* target = Find(message.Window);
    return target == nullptr ? 0 : target->WindowProc(message.Message, message.WParam, message.LParam);
}

bool IsWindow(WindowHandle window)
{
    return Find(window) != nullptr;
}
