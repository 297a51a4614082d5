/*
 * Speaks a sentence through the accessibility bridge without drawing anything. Announce stores the
 * text in an Announcement and raises events; the interface built by the factory then reads text
 * and visibility back from that same object, so its fields must be up to date before an event goes
 * out. AnnounceWhenActive puts a short-lived helper in between, which waits for the window's
 * activation if necessary and announces from the event loop.
 */
#include "platform/window/announcement.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QEvent>
#include <QWidget>

namespace {

class AnnouncementAccessible final : public QAccessibleObject {
public:
    explicit AnnouncementAccessible(Announcement* announcement)
        : QAccessibleObject(announcement)
    {
    }

    Announcement& Of() const { return *static_cast<Announcement*>(object()); }

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(&Of().Window()); }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QRect rect() const override { return {}; }
    QWindow* window() const override { return Of().Window().windowHandle(); }

    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? Of().Text() : QString(); }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        // Read live from the announcement, so Announce has to change Shown before it sends the
        // hide or show event.
        s.invisible = !Of().Showing();
        s.readOnly = true;
        return s;
    }
};

QAccessibleInterface* AnnouncementInterfaces(const QString& className, QObject* object)
{
    // The toolkit asks by meta-object class name, and the cast rests on that match alone: renaming
    // the class or dropping its Q_OBJECT would leave announcements without this interface.
    if (className == QLatin1String("Announcement"))
        return new AnnouncementAccessible(static_cast<Announcement*>(object));
    return nullptr;
}

} // namespace

Announcement::Announcement(QWidget& window)
    : QObject(&window)
    , Owner(&window)
{
    // The static initialiser runs once per process, so further windows don't add the factory
    // again.
    static const bool installed = [] {
        QAccessible::installFactory(AnnouncementInterfaces);
        return true;
    }();
    (void)installed;
}

void Announcement::Announce(const QString& text)
{
    // A notification is spoken as it appears, so each sentence hides the last
    // and shows itself anew.
    if (Shown) {
        Shown = false;
        QAccessibleEvent hide(this, QAccessible::ObjectHide);
        QAccessible::updateAccessibility(&hide);
    }
    Said = text;
    Shown = true;
    QAccessibleEvent name(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&name);
    QAccessibleEvent show(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&show);
}

namespace {

// Waits for one activation of its window, announces, and goes.
class AnnouncementAfterActivation final : public QObject {
public:
    AnnouncementAfterActivation(QWidget& window, QString text)
        : QObject(&window)
        , Window(&window)
        , Text(std::move(text))
    {
    }

    void Await() { Window->installEventFilter(this); }

    void DeliverSoon()
    {
        // Queued even when the window is already active, so the activation event is dealt with
        // before the sentence is spoken. With this as context, the call is dropped if the window
        // is destroyed first.
        QMetaObject::invokeMethod(
            this,
            [this] {
                AnnouncementOf(*Window).Announce(Text);
                deleteLater();
            },
            Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == Window && event->type() == QEvent::WindowActivate) {
            // One activation is enough; left in place, the filter could queue the text again
            // before deleteLater takes effect.
            Window->removeEventFilter(this);
            DeliverSoon();
        }
        return false;
    }

private:
    QWidget* Window = nullptr;
    QString Text;
};

} // namespace

void AnnounceWhenActive(QWidget& window, const QString& text)
{
    auto* waiting = new AnnouncementAfterActivation(window, text); // owned by the window
    if (window.isActiveWindow())
        waiting->DeliverSoon();
    else
        waiting->Await();
}

Announcement& AnnouncementOf(QWidget& window)
{
    // Direct children only, so that an announcement belonging to a dialog parented to this window
    // isn't taken for the window's own.
    if (auto* existing = window.findChild<Announcement*>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new Announcement(window); // owned by the window
}
