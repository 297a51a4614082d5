/*
 * Runs a callback once the X server has stamped a new event. On xcb, AfterFreshServerTime creates
 * a ServerTimeWait, which installs itself as a native event filter and then sends the empty
 * append. The filter picks out the matching notify, removes the property and queues the callback,
 * after which the object deletes itself. Without an X window or atom the callback is just queued
 * on the window.
 */
#include "platform/window/servertime.h"

#include "platform/window/x11atoms.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QObject>
#include <QWidget>

#include <utility>

#include <xcb/xcb.h>

namespace {

// Waits for the property event that its empty append brings, then calls on
// from the event loop, when the toolkit has taken the event's time for its own.
class ServerTimeWait final : public QObject, public QAbstractNativeEventFilter {
public:
    ServerTimeWait(QWidget& window, xcb_window_t id, xcb_atom_t property, std::function<void()> then)
        : QObject(&window)
        , Id(id)
        , Property(property)
        , Then(std::move(then))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
        xcb_connection_t* connection = X11Connection();
        xcb_change_property(connection, XCB_PROP_MODE_APPEND, Id, Property, XCB_ATOM_INTEGER, 32, 0, nullptr);
        // Without the flush the request could stay in xcb's output buffer and the awaited event
        // might never come.
        xcb_flush(connection);
    }
    ~ServerTimeWait() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    ServerTimeWait(const ServerTimeWait&) = delete;
    ServerTimeWait& operator=(const ServerTimeWait&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) override
    {
        // The filter stays installed until deletion, so a second match must not queue another call
        // after Then is moved out.
        if (Done || eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit marks an event sent by a client: 28 | 0x80 is 156, and the mask gives 28
        // again.
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (change->window != Id || change->atom != Property || change->state != XCB_PROPERTY_NEW_VALUE)
            return false;
        Done = true;
        xcb_delete_property(X11Connection(), Id, Property);
        // The toolkit reads the event's time after its filters have seen it.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // The callback may destroy the window and this object with it, so it runs from a
                // local copy and nothing touches members afterwards.
                std::function<void()> then = std::move(Then);
                deleteLater();
                then();
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    xcb_window_t Id = XCB_NONE;
    xcb_atom_t Property = XCB_NONE;
    std::function<void()> Then;
    bool Done = false;
};

} // namespace

void AfterFreshServerTime(QWidget& window, std::function<void()> then)
{
    const auto id = static_cast<xcb_window_t>(window.internalWinId());
    const xcb_atom_t property = QGuiApplication::platformName() == QLatin1String("xcb") && id != XCB_NONE
                                    ? InternAtom("_ONDULOR_SERVER_TIME")
                                    : XCB_NONE;
    if (property == XCB_NONE) {
        QMetaObject::invokeMethod(&window, std::move(then), Qt::QueuedConnection);
        return;
    }
    new ServerTimeWait(window, id, property, std::move(then)); // owned by the window
}
