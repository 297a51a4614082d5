/*
 * Reads a window's frame widths from the X server and, when the window manager has yet to write
 * them, puts off a callback until it does. The test for pending extents picks one of two paths:
 * the callback is queued at once, or a waiter owned by the window watches native events with a
 * timer as its limit. Both ways the callback runs from the event loop, not inside the call that
 * asked for it. X11WindowOf gates the X requests, so the helpers behind it rely on a connection
 * that exists.
 */
#include "platform/window/frameextents.h"

#include "platform/window/ownedwindow.h"
#include "platform/window/x11atoms.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>

#include <xcb/xcb.h>

namespace {

using Reply = std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)>;

// The property's values as 32-bit numbers; none when it is not there.
Reply ReadProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, std::uint32_t length)
{
    xcb_connection_t* connection = X11Connection();
    const xcb_get_property_cookie_t cookie = xcb_get_property(connection, 0, window, property, type, 0, length);
    Reply reply(xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    // An absent property comes back as a reply of format 0, so it ends up as null here, like a
    // failed request.
    if (reply && reply->format != 32)
        reply.reset();
    return reply;
}

// The window's id when it is an X11 window that exists; XCB_NONE otherwise.
xcb_window_t X11WindowOf(const QWidget& window)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb") || X11Connection() == nullptr)
        return XCB_NONE;
    // internalWinId does not create a native window as winId would; it gives 0, which is XCB_NONE,
    // while there is none.
    return static_cast<xcb_window_t>(window.internalWinId());
}

// True when the window manager says it publishes frame extents.
bool WindowManagerPublishesExtents(xcb_atom_t extents)
{
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(X11Connection())).data->root;
    const Reply reply = ReadProperty(root, InternAtom("_NET_SUPPORTED"), XCB_ATOM_ATOM, 1024);
    if (!reply)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes, and each atom takes four: 240 bytes are 60 atoms.
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < count; ++i) {
        if (atoms[i] == extents)
            return true;
    }
    return false;
}

// Waits for the window's extents to be published, or for the bound.
class ExtentsWait final : public QObject, public QAbstractNativeEventFilter {
public:
    ExtentsWait(QWidget& window, xcb_window_t id, xcb_atom_t extents, std::function<void()> then)
        : QObject(&window)
        , Id(id)
        , Extents(extents)
        , Then(std::move(then))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
        Bound.setSingleShot(true);
        connect(&Bound, &QTimer::timeout, this, &ExtentsWait::Finish);
        Bound.start(WindowManagerMappingTime);
    }
    ~ExtentsWait() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    ExtentsWait(const ExtentsWait&) = delete;
    ExtentsWait& operator=(const ExtentsWait&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit only marks an event sent by another client, so it is masked off before the
        // type is compared.
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        // Deleting the property is notified too, so the state must tell a new value from a
        // removal.
        const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        // After the toolkit has read the event too, so that it counts the new frame.
        if (change->window == Id && change->atom == Extents && change->state == XCB_PROPERTY_NEW_VALUE)
            QMetaObject::invokeMethod(this, &ExtentsWait::Finish, Qt::QueuedConnection);
        return false;
    }

private:
    void Finish()
    {
        // The timer and several queued property changes can each get here before the deferred
        // deletion; an empty Then marks the wait as done, so the callback runs once.
        if (!Then)
            return;
        // The callback is moved to a local and no member is touched after it runs, so it may
        // destroy the window, and this object with it.
        std::function<void()> then = std::move(Then);
        Then = nullptr;
        deleteLater();
        then();
    }

    xcb_window_t Id = XCB_NONE;
    xcb_atom_t Extents = XCB_NONE;
    std::function<void()> Then;
    QTimer Bound;
};

} // namespace

std::optional<QMargins> PublishedFrameExtents(const QWidget& window)
{
    const xcb_window_t id = X11WindowOf(window);
    if (id == XCB_NONE)
        return std::nullopt;
    const Reply reply = ReadProperty(id, InternAtom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 4);
    // Four 32-bit widths make 16 bytes; a property of another type arrives with no value and fails
    // this test.
    if (!reply || xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    // Published as left, right, top, bottom.
    const auto* widths = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // QMargins takes left, top, right, bottom, hence the swapped middle indices: published 1, 2,
    // 30, 4 becomes QMargins(1, 30, 2, 4).
    return QMargins(static_cast<int>(widths[0]), static_cast<int>(widths[2]), static_cast<int>(widths[1]),
                    static_cast<int>(widths[3]));
}

bool FrameExtentsPending(const QWidget& window)
{
    const xcb_window_t id = X11WindowOf(window);
    // What counts is that the extents are there, not their size: a published frame of four zeros
    // is not pending.
    return id != XCB_NONE && !PublishedFrameExtents(window) &&
           WindowManagerPublishesExtents(InternAtom("_NET_FRAME_EXTENTS"));
}

void AfterFrameExtentsPublished(QWidget& window, std::function<void()> then)
{
    if (!FrameExtentsPending(window)) {
        // With the window as context, the queued call is dropped if the window is destroyed first.
        QMetaObject::invokeMethod(&window, std::move(then), Qt::QueuedConnection);
        return;
    }
    // owned by the window
    new ExtentsWait(window, X11WindowOf(window), InternAtom("_NET_FRAME_EXTENTS"), std::move(then));
}
