#include "platform/window/messagefilter.h"

#include "platform/window/windowmessage.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace {

// A modal dialog runs its own loop, and so does an open menu. A dialog that
// only holds its disabled owner (modal to that window alone) runs none: it
// answers F1 itself, as any window outside a dialog's loop does.
bool InDialogOrMenu()
{
    const QWidget* modal = QApplication::activeModalWidget();
    return (modal != nullptr && modal->windowModality() == Qt::ApplicationModal) ||
           qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr;
}

bool IsHelpInput(const QEvent& event)
{
    if (event.type() == QEvent::KeyPress)
        return static_cast<const QKeyEvent&>(event).key() == Qt::Key_F1;
    if (event.type() == QEvent::MouseButtonPress)
        return static_cast<const QMouseEvent&>(event).button() == Qt::RightButton;
    return false;
}

} // namespace

MessageFilter::MessageFilter(QWidget& target, unsigned message)
    : Target(&target)
    , Message(message)
{
    QCoreApplication::instance()->installEventFilter(this);
}

MessageFilter::~MessageFilter()
{
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->removeEventFilter(this);
}

bool MessageFilter::eventFilter(QObject* watched, QEvent* event)
{
    // Input reaches a top-level window first and is then handed on to its
    // widgets; looking at the window alone sees each key press and click once.
    if (qobject_cast<QWindow*>(watched) != nullptr && IsHelpInput(*event) && InDialogOrMenu())
        PostMessage(Target, Message);
    return false;
}
