#include "platform/window/ownedwindow.h"

#include "platform/window/servertime.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>

namespace {

// Watches the owner of a dialog that holds its input: while the dialog is shown
// the owner does not close, and its activation is handed on to the dialog.
class OwnerHold final : public QObject {
public:
    OwnerHold(QDialog& dialog, QWidget& owner)
        : QObject(&dialog)
        , Dialog(&dialog)
        , Owner(&owner)
    {
        owner.installEventFilter(this);
    }
    ~OwnerHold() override
    {
        if (!Owner.isNull())
            Owner->removeEventFilter(this);
    }
    OwnerHold(const OwnerHold&) = delete;
    OwnerHold& operator=(const OwnerHold&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != Owner.data() || Dialog.isNull() || !Dialog->isVisible())
            return false;
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::WindowActivate) {
            // After the activation is done, not inside it.
            QTimer::singleShot(0, Dialog.data(), [dialog = Dialog] {
                if (!dialog.isNull() && dialog->isVisible()) {
                    dialog->raise();
                    dialog->activateWindow();
                }
            });
        }
        return false;
    }

private:
    QPointer<QDialog> Dialog;
    QPointer<QWidget> Owner;
};

// Hands activation of a window that must never have the keyboard back to its owner.
class ActivationRefusal final : public QObject {
public:
    ActivationRefusal(QWidget& window, QWidget& owner)
        : QObject(&window)
        , Owner(&owner)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate && !Owner.isNull()) {
            QTimer::singleShot(0, Owner.data(), [owner = Owner] {
                if (!owner.isNull() && owner->isVisible() && !owner->isMinimized())
                    owner->activateWindow();
            });
        }
        return false;
    }

private:
    QPointer<QWidget> Owner;
};

// Which of the owner's widgets has the keys when it gets them back: the owner
// itself (the chart, after Interpret), or the one that had them before (a
// button of a dialog that a message box belonged to).
enum class OwnerFocus {
    Itself,
    AsItWas,
};

// Activates owner, and gives the keys to the widget that focus says.
void GiveKeys(QWidget& owner, OwnerFocus focus)
{
    owner.activateWindow();
    if (focus == OwnerFocus::Itself)
        owner.setFocus();
}

// The same once the window manager has activated another window, unless the
// owner has gone from the screen since.
void GiveKeysBack(QWidget* owner, OwnerFocus focus)
{
    if (owner != nullptr && owner->isVisible() && !owner->isMinimized())
        GiveKeys(*owner, focus);
}

// Hands the keys back to the owner when the window manager activates another
// window of the owner while it settles who has the keys (as it maps a window
// that just opened, or after a dialog has gone); it goes after that one
// activation, or when the window manager has had the time to settle it.
class KeysKeptForOwner final : public QObject {
public:
    explicit KeysKeptForOwner(QWidget& owner)
        : QObject(&owner)
        , Owner(&owner)
    {
        setObjectName(Name);
        QCoreApplication::instance()->installEventFilter(this);
        Expiry.setSingleShot(true);
        connect(&Expiry, &QTimer::timeout, this, &QObject::deleteLater);
    }

    // Without a meta-object of its own it is found among the owner's children by name.
    static constexpr const char* Name = "KeysKeptForOwner";

    void Restart(OwnerFocus focus)
    {
        Focus = focus;
        Expiry.start(WindowManagerMappingTime);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::WindowActivate || watched == Owner.data() || Owner.isNull())
            return false;
        auto* window = qobject_cast<QWidget*>(watched);
        if (window == nullptr || !window->isWindow() || window->isModal() || window->parentWidget() == nullptr ||
            window->parentWidget()->window() != Owner.data())
            return false;
        // After the activation is done, not inside it, and stamped later than the
        // window manager's focus change. The window manager activates a window
        // once when it maps it: any later activation is the user's.
        AfterFreshServerTime(*Owner, [owner = Owner, focus = Focus] { GiveKeysBack(owner.data(), focus); });
        QCoreApplication::instance()->removeEventFilter(this);
        Expiry.stop();
        deleteLater();
        return false;
    }

private:
    QPointer<QWidget> Owner;
    OwnerFocus Focus = OwnerFocus::Itself;
    QTimer Expiry;
};

// Gives owner the keys now, and keeps them for it while the window manager
// settles who has them.
void KeepKeysFor(QWidget& owner, OwnerFocus focus)
{
    GiveKeys(owner, focus);
    auto* keeper = static_cast<KeysKeptForOwner*>(
        owner.findChild<QObject*>(QLatin1String(KeysKeptForOwner::Name), Qt::FindDirectChildrenOnly));
    if (keeper == nullptr)
        keeper = new KeysKeptForOwner(owner); // belongs to the owner
    keeper->Restart(focus);
}

// True when window is the modal dialog that holds the input now, or one of the
// windows it belongs to: the ones a window manager minimizes together with it.
bool HoldsOrIsModal(const QWidget* window)
{
    for (const QWidget* w = QApplication::activeModalWidget(); w != nullptr; w = w->parentWidget()) {
        if (w == window)
            return true;
    }
    return false;
}

// Restores a dialog, or a window a dialog belongs to, that the window manager
// minimized while the dialog is modal.
class ModalRules final : public QObject {
public:
    explicit ModalRules(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::WindowStateChange)
            return false;
        auto* window = qobject_cast<QWidget*>(watched);
        if (window == nullptr || !window->isWindow() || !window->isMinimized() || !HoldsOrIsModal(window))
            return false;
        const Qt::WindowStates before = static_cast<QWindowStateChangeEvent*>(event)->oldState() & ~Qt::WindowMinimized;
        // After the window manager's change is done, not inside it.
        QTimer::singleShot(0, window, [window, before] {
            window->setWindowState(before);
            window->show();
        });
        return true;
    }
};

} // namespace

Qt::WindowFlags DialogWindowFlags(TitleBar titleBar, CloseBox closeBox)
{
    Qt::WindowFlags flags = Qt::Dialog;
    if (titleBar == TitleBar::None)
        return flags | Qt::FramelessWindowHint;
    // Every dialog with a caption can be closed from its frame; the system menu
    // box comes only with a system menu.
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (closeBox == CloseBox::With)
        flags |= Qt::WindowSystemMenuHint;
    return flags;
}

void KeepWindowsWhileModal()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (application != nullptr)
        application->installEventFilter(new ModalRules(application)); // belongs to the application
}

void HoldOwner(QDialog& dialog)
{
    QWidget* owner = dialog.parentWidget() != nullptr ? dialog.parentWidget()->window() : nullptr;
    if (owner == nullptr)
        return;
    dialog.setWindowModality(Qt::WindowModal);
    new OwnerHold(dialog, *owner); // belongs to the dialog
}

void FreeFromModalDialog(QWidget& window)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal->window() == window.window())
        return;
    window.winId(); // the window's handle exists from here on
    modal->winId();
    QWindow* handle = window.windowHandle();
    QWindow* modalHandle = modal->window()->windowHandle();
    if (handle == nullptr || modalHandle == nullptr || handle->transientParent() == modalHandle)
        return;
    handle->setTransientParent(modalHandle);
    // When the dialog goes, the window is a window of its own again.
    QObject::connect(modalHandle, &QObject::destroyed, handle, [handle, modalHandle] {
        if (handle->transientParent() == modalHandle)
            handle->setTransientParent(nullptr);
    });
}

void NeverActivate(QWidget& window, QWidget& owner)
{
    window.setWindowFlag(Qt::WindowDoesNotAcceptFocus, true);
    window.setAttribute(Qt::WA_ShowWithoutActivating);
    window.setFocusPolicy(Qt::NoFocus);
    new ActivationRefusal(window, owner); // belongs to the window
}

void KeepKeysWhileWindowOpens(QWidget& owner)
{
    KeepKeysFor(owner, OwnerFocus::Itself);
}

void ReturnKeysFromDialog(QWidget& owner)
{
    // The window manager's choice comes when it sees the dialog go, as its own
    // activation of a new window does; the owner's focus stays where it was.
    KeepKeysFor(owner, OwnerFocus::AsItWas);
}

void BringForward(QWidget& window)
{
    if (window.isMinimized())
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.raise();
    // The window manager maps the window's own windows again with it, and may
    // activate one of them as it does.
    KeepKeysWhileWindowOpens(window);
}
