#include "platform/window/sizehints.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <QWindow>

namespace {

// Gives each window no base size just before it is first mapped, and again at
// every show, should the toolkit have sent its own since.
class SizeHintRules final : public QObject {
public:
    explicit SizeHintRules(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        auto* window = qobject_cast<QWidget*>(watched);
        if (window == nullptr || !window->isWindow() || window->windowHandle() == nullptr)
            return false;
        if (window->baseSize() != QSize(0, 0))
            window->setBaseSize(0, 0);
        if (window->windowHandle()->baseSize() != QSize(0, 0))
            window->windowHandle()->setBaseSize(QSize(0, 0));
        return false;
    }
};

} // namespace

void KeepSaneSizeHints()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (application != nullptr)
        application->installEventFilter(new SizeHintRules(application)); // belongs to the application
}
