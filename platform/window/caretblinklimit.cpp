/*
 * An application-wide event filter restarts a single-shot timer at each key press, click, wheel
 * turn or focus change; when it runs out, the flash time becomes 0 until the next such input.
 */
#include "platform/window/caretblinklimit.h"

#include <QApplication>
#include <QEvent>

CaretBlinkLimit::CaretBlinkLimit()
    : DesktopFlashTime(QApplication::cursorFlashTime())
{
    Idle.setSingleShot(true);
    Idle.setInterval(CaretBlinkLimitMs);
    QObject::connect(&Idle, &QTimer::timeout, this, [this] {
        Stopped = true;
        QApplication::setCursorFlashTime(0);
    });
    Idle.start();
    qApp->installEventFilter(this);
}

CaretBlinkLimit::~CaretBlinkLimit()
{
    qApp->removeEventFilter(this);
}

bool CaretBlinkLimit::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::FocusIn:
        if (Stopped) {
            Stopped = false;
            QApplication::setCursorFlashTime(DesktopFlashTime);
        }
        // Restarts a running timer too: input at 4000 ms moves the stop from 5000 to 9000 ms.
        Idle.start();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
