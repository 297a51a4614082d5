// Preloaded into a program whose start is timed: it ends the process, with
// status 0, as soon as the first paint of a top-level window has been handled,
// so that a start is timed from the process's start to its first painted
// window and nothing after. The paint itself, its children's and the flush to
// the screen still happen: the end is queued behind them.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

namespace {

class EndAfterFirstPaint final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !Armed && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->isWindow()) {
            Armed = true;
            QTimer::singleShot(0, [] { ::_exit(0); });
        }
        return false;
    }

private:
    bool Armed = false;
};

void Install()
{
    qApp->installEventFilter(new EndAfterFirstPaint);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Install)
