#include "platform/window/floatingwindow.h"

#include "platform/window/x11atoms.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include <xcb/xcb.h>

namespace {

xcb_window_t WindowId(const QWidget& window)
{
    return static_cast<xcb_window_t>(window.winId());
}

// The state, written on the window just before the window manager maps it: it
// reads it then. The toolkit keeps the state atoms that it finds on the window
// when it shows it.
void SendFloatingState(QWidget& window)
{
    xcb_connection_t* connection = X11Connection();
    const xcb_atom_t atomType = InternAtom("ATOM");
    const xcb_atom_t state = InternAtom("_NET_WM_STATE");
    const std::array<xcb_atom_t, 2> states = {InternAtom("_NET_WM_STATE_SKIP_TASKBAR"),
                                              InternAtom("_NET_WM_STATE_SKIP_PAGER")};
    if (connection == nullptr || atomType == XCB_NONE || state == XCB_NONE)
        return;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, WindowId(window), state, atomType, 32, states.size(),
                        states.data());
    xcb_flush(connection);
}

// The protocols the window takes part in, without WM_TAKE_FOCUS: with it and the
// input hint off the window would still be one that the window manager offers
// the focus to, and a window manager that gives it the focus that way (sway's
// X11 side) leaves the keyboard with nobody.
void LeaveFocusProtocol(QWidget& window)
{
    xcb_connection_t* connection = X11Connection();
    const xcb_atom_t protocols = InternAtom("WM_PROTOCOLS");
    const xcb_atom_t takeFocus = InternAtom("WM_TAKE_FOCUS");
    if (connection == nullptr || protocols == XCB_NONE || takeFocus == XCB_NONE)
        return;
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, WindowId(window), protocols, XCB_ATOM_ATOM, 0, 32);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    if (!reply || reply->format != 32)
        return;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    std::vector<xcb_atom_t> kept;
    for (int i = 0; i < xcb_get_property_value_length(reply.get()) / 4; ++i) {
        if (atoms[i] != takeFocus)
            kept.push_back(atoms[i]);
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, WindowId(window), protocols, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(kept.size()), kept.data());
}

// The managed windows from the bottom up, as the window manager stacks them.
std::vector<xcb_window_t> StackingOrder()
{
    xcb_connection_t* connection = X11Connection();
    const xcb_atom_t list = InternAtom("_NET_CLIENT_LIST_STACKING");
    if (connection == nullptr || list == XCB_NONE)
        return {};
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_get_property_cookie_t cookie = xcb_get_property(connection, 0, root, list, XCB_ATOM_WINDOW, 0, 4096);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    if (!reply || reply->format != 32 || reply->type != XCB_ATOM_WINDOW)
        return {};
    const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    return {ids, ids + xcb_get_property_value_length(reply.get()) / 4};
}

// True for a shown top-level window that belongs to owner, other than owner.
bool OwnedBy(const QWidget* window, const QWidget& owner)
{
    return window != nullptr && window != &owner && window->isWindow() && window->isVisible() &&
           window->parentWidget() != nullptr && window->parentWidget()->window() == &owner;
}

// Raises every other window of the owner that stands below the floating window,
// from the lowest up, so that they keep their order among themselves. A
// restacking request relative to a sibling would move the floating window alone,
// but not every window manager acts on one from the client of a framed window.
void RaiseOwnedWindowsAbove(const QWidget& window, const QWidget& owner)
{
    if (!window.isVisible())
        return;
    bool aboveIt = false;
    std::vector<QWidget*> below;
    for (const xcb_window_t id : StackingOrder()) {
        QWidget* other = QWidget::find(id);
        if (other == &window)
            aboveIt = true;
        else if (!aboveIt && OwnedBy(other, owner))
            below.push_back(other);
    }
    if (!aboveIt)
        return;
    for (QWidget* other : below)
        other->raise();
}

class FloatingWindowKeeper final : public QObject, public QAbstractNativeEventFilter {
public:
    FloatingWindowKeeper(QWidget& window, QWidget& owner)
        : QObject(&window)
        , Window(&window)
        , Owner(&owner)
        , StackingList(InternAtom("_NET_CLIENT_LIST_STACKING"))
    {
        window.installEventFilter(this);
        QCoreApplication::instance()->installEventFilter(this);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~FloatingWindowKeeper() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    FloatingWindowKeeper(const FloatingWindowKeeper&) = delete;
    FloatingWindowKeeper& operator=(const FloatingWindowKeeper&) = delete;

    // The window manager has changed its stacking order: it may have put the
    // floating window over a window of the owner (when it maps the floating
    // window after its owner's restore, the order comes a moment later).
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) override
    {
        if (eventType != "xcb_generic_event_t" || StackingList == XCB_NONE)
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
            reinterpret_cast<const xcb_property_notify_event_t*>(event)->atom == StackingList)
            Restack();
        return false;
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The window is made but not yet mapped when its Show event comes.
        if (watched == Window && event->type() == QEvent::Show && Window->isWindow()) {
            LeaveFocusProtocol(*Window);
            SendFloatingState(*Window);
        }
        if (event->type() == QEvent::Expose)
            Exposed(qobject_cast<QWindow*>(watched));
        // A window manager raises the window it activates with the windows it owns,
        // in an order of its own.
        if (watched == Owner && event->type() == QEvent::WindowActivate)
            Restack();
        return false;
    }

private:
    // The window manager has mapped a window: the floating one, or maybe one of
    // its owner's that it now covers.
    void Exposed(QWindow* handle)
    {
        if (handle == nullptr || !handle->isExposed() || Window.isNull() || Owner.isNull())
            return;
        const QWidget* shown = QWidget::find(handle->winId());
        if (shown == Window.data() || OwnedBy(shown, *Owner))
            Restack();
    }

    // Once the window manager has listed the window in its stacking order; one
    // look for any number of changes in a row.
    void Restack()
    {
        if (RestackQueued)
            return;
        RestackQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                RestackQueued = false;
                if (!Window.isNull() && !Owner.isNull())
                    RaiseOwnedWindowsAbove(*Window, *Owner);
            },
            Qt::QueuedConnection);
    }

    QPointer<QWidget> Window;
    QPointer<QWidget> Owner;
    xcb_atom_t StackingList = XCB_NONE;
    bool RestackQueued = false;
};

} // namespace

void MakeFloatingWindow(QWidget& window, QWidget& owner)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb") || X11Connection() == nullptr)
        return;
    // A window that opens without being activated is one that kwin refuses to
    // activate, and then flags as demanding attention; this one opens as usual
    // and cannot take the keys anyway.
    window.setAttribute(Qt::WA_ShowWithoutActivating, false);
    new FloatingWindowKeeper(window, owner); // owned by the window
}
