/*
 * Carries numbered messages and timer ticks to a window as one shared event type, through Qt's own
 * event delivery. PostMessage queues an event, and SendMessage delivers one before it returns.
 * Timers need no table here: each is a QTimer child of its window, found again by an object name
 * made from its id, and its ticks go out through PostMessage.
 */
#include "platform/window/windowmessage.h"

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

namespace {

QString TimerName(unsigned id)
{
    return QStringLiteral("WindowTimer%1").arg(id);
}

QTimer* FindTimer(const QObject* window, unsigned id)
{
    if (window == nullptr)
        return nullptr;
    // Only direct children count, so a timer of a child widget with the same id is not mistaken
    // for this window's.
    return window->findChild<QTimer*>(TimerName(id), Qt::FindDirectChildrenOnly);
}

} // namespace

WindowMessageEvent::WindowMessageEvent(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
    : QEvent(EventType())
    , MessageNumber(message)
    , WordParameter(wParam)
    , LongParameter(lParam)
{
}

QEvent::Type WindowMessageEvent::EventType()
{
    // The static registers the type once; a new number on each call would keep handlers from
    // recognising the event.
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
    // sendEvent does not take ownership, so the event can live on the stack, unlike a posted one.
    WindowMessageEvent event(message, wParam, lParam);
    return QCoreApplication::sendEvent(window, &event);
}

unsigned SetTimer(QObject* window, unsigned id, unsigned milliseconds)
{
    if (window == nullptr || id == 0)
        return 0;
    QTimer* timer = FindTimer(window, id);
    if (timer == nullptr) {
        timer = new QTimer(window); // owned by the window
        timer->setObjectName(TimerName(id));
        // Posting keeps the window's handler out of the timer's own signal, so the handler may
        // call KillTimer, which deletes the timer at once.
        QObject::connect(timer, &QTimer::timeout, window, [window, id] { PostMessage(window, WM_TIMER, id); });
    }
    timer->start(static_cast<int>(milliseconds));
    return id;
}

bool KillTimer(QObject* window, unsigned id)
{
    QTimer* timer = FindTimer(window, id);
    if (timer == nullptr)
        return false;
    const bool wasRunning = timer->isActive();
    std::unique_ptr<QTimer> ending(timer); // a child of the window; its end removes it there
    return wasRunning;
}

bool TimerRunning(const QObject* window, unsigned id)
{
    const QTimer* timer = FindTimer(window, id);
    return timer != nullptr && timer->isActive();
}

int TimerPeriod(const QObject* window, unsigned id)
{
    const QTimer* timer = FindTimer(window, id);
    return timer != nullptr && timer->isActive() ? timer->interval() : 0;
}
