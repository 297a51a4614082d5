/*
 * Carries a message number and two parameters in one shared event type, so receivers tell messages
 * apart by Message(). PostMessage queues a heap event; SendMessage delivers a stack event before
 * it returns.
 */
#include "platform/window/windowmessage.h"

#include <QCoreApplication>
#include <QObject>

WindowMessageEvent::WindowMessageEvent(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
    : QEvent(EventType())
    , MessageNumber(message)
    , WordParameter(wParam)
    , LongParameter(lParam)
{
}

QEvent::Type WindowMessageEvent::EventType()
{
    // Static, because each registration hands out a different number.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

bool PostMessage(QObject* window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
{
    if (window == nullptr)
        return false;
    // The queue takes over the event and deletes it after delivery.
    QCoreApplication::postEvent(window, new WindowMessageEvent(message, wParam, lParam));
    return true;
}

bool SendMessage(QObject* window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
{
    if (window == nullptr)
        return false;
    WindowMessageEvent event(message, wParam, lParam);
    // sendEvent takes no ownership, so a local event will do.
    return QCoreApplication::sendEvent(window, &event);
}
