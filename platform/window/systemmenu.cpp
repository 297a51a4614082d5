#include "platform/window/systemmenu.h"

#include <QAccessible>
#include <QAction>
#include <QEvent>
#include <QKeySequence>
#include <QMenu>
#include <QShortcut>
#include <QStyle>
#include <QWindow>

#include <algorithm>

bool DefaultSystemCommand(QWidget& window, unsigned command)
{
    switch (command & 0xFFF0) {
    case SC_RESTORE:
        window.showNormal();
        return true;
    case SC_MINIMIZE:
        window.showMinimized();
        return true;
    case SC_MAXIMIZE:
        window.showMaximized();
        return true;
    case SC_CLOSE:
        window.close();
        return true;
    default:
        return false;
    }
}

ControlMenuButton::ControlMenuButton(QWidget& window, CommandHandler handler)
    : QToolButton(&window)
    , Window(&window)
    , Handler(std::move(handler))
    , SystemMenu(new QMenu(this))
{
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(true);
    setToolTip(QStringLiteral("Window menu (Alt+Minus)"));
    setIcon(window.windowIcon());
    AddCommand(QStringLiteral("&Restore"), SC_RESTORE);
    AddCommand(QStringLiteral("Mi&nimize"), SC_MINIMIZE);
    AddCommand(QStringLiteral("Ma&ximize"), SC_MAXIMIZE);
    SystemMenu->addSeparator();
    AddCommand(QStringLiteral("&Close"), SC_CLOSE);
    // Restore applies only to a minimized or maximized window, Maximize only to
    // one that is not maximized already.
    connect(SystemMenu, &QMenu::aboutToShow, this, [this] {
        const QList<QAction*> actions = SystemMenu->actions();
        for (QAction* action : actions) {
            const unsigned command = action->data().toUInt();
            if (command == SC_RESTORE)
                action->setEnabled(Window->isMinimized() || Window->isMaximized());
            else if (command == SC_MAXIMIZE)
                action->setEnabled(!Window->isMaximized());
            else if (command == SC_MINIMIZE)
                action->setEnabled(!Window->isMinimized());
        }
    });
    connect(this, &QToolButton::clicked, this, &ControlMenuButton::OpenMenu);
    SystemMenu->installEventFilter(this);
    // Window managers keep Alt+Space for their own window menu, so the program's
    // menu has Alt+Minus, the key of a document window's menu; Alt+Space
    // still opens it where the desktop leaves that key to the program.
    for (const QKeySequence& key : {QKeySequence(Qt::ALT | Qt::Key_Minus), QKeySequence(Qt::ALT | Qt::Key_Space)}) {
        auto* shortcut = new QShortcut(key, &window); // owned by the window
        connect(shortcut, &QShortcut::activated, this, &ControlMenuButton::OpenMenu);
    }
}

void ControlMenuButton::AppendSeparator()
{
    SystemMenu->addSeparator();
}

void ControlMenuButton::AppendItem(const std::string& text, unsigned command)
{
    AddCommand(QString::fromStdString(text), command);
}

void ControlMenuButton::OpenMenu()
{
    SystemMenu->exec(mapToGlobal(QPoint(0, height())));
}

bool ControlMenuButton::eventFilter(QObject* watched, QEvent* event)
{
    // The menu opens with its first usable item chosen, so that the keys start
    // there and a screen reader hears the menu open on that item. The reader is
    // told of the item again once the menu is on the screen: told before, it may
    // find the item not yet shown and say nothing.
    if (watched == SystemMenu && event->type() == QEvent::Show) {
        const QList<QAction*> actions = SystemMenu->actions();
        const auto first = std::find_if(actions.begin(), actions.end(),
                                        [](const QAction* action) { return action->isEnabled() && !action->isSeparator(); });
        if (first != actions.end())
            SystemMenu->setActiveAction(*first);
        if (QWindow* menuWindow = SystemMenu->windowHandle())
            menuWindow->installEventFilter(this);
    }
    if (watched == SystemMenu->windowHandle() && event->type() == QEvent::Expose && SystemMenu->windowHandle()->isExposed()) {
        watched->removeEventFilter(this);
        if (QAction* active = SystemMenu->activeAction()) {
            QAccessibleEvent focus(SystemMenu, QAccessible::Focus);
            focus.setChild(static_cast<int>(SystemMenu->actions().indexOf(active)));
            QAccessible::updateAccessibility(&focus);
        }
    }
    return QToolButton::eventFilter(watched, event);
}

void ControlMenuButton::AddCommand(const QString& text, unsigned command)
{
    QAction* action = SystemMenu->addAction(text);
    action->setData(command);
    connect(action, &QAction::triggered, this, [this, command] {
        if (Handler)
            Handler(command);
    });
}

unsigned ControlMenuButton::ActiveCommand() const
{
    const QAction* action = SystemMenu->isVisible() ? SystemMenu->activeAction() : nullptr;
    return action != nullptr ? action->data().toUInt() : 0;
}
