#include "chart/toolbutton.h"

#include "platform/gdi/paintdevicecontext.h"
#include "platform/window/accessibleroles.h"

#include <QVariant>

#include <QMouseEvent>

char ToolBarKeyLetter(const char* text)
{
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c == '&')
            return c[1];
    }
    return '\0';
}

ToolButton::ToolButton(QWidget* parent, int controlId, int index, Drawer drawer, HelpHandler help)
    : QAbstractButton(parent)
    , Id(controlId)
    , Position(index)
    , Draw(std::move(drawer))
    , Help(std::move(help))
{
    setFocusPolicy(Qt::NoFocus);
    // The window presses the button for its letter; the letter is its shortcut.
    // Set first: the accessible interface is made when the name is set.
    const char key = ToolBarKeyLetter(ToolBar[static_cast<std::size_t>(index)].Text);
    if (key != '\0')
        setProperty(AccessibleKeyProperty, QString(QChar::fromLatin1(key)).toUpper());
    // The text is not shown; it names the button for screen readers and tips.
    QString name = QString::fromLatin1(ToolBar[static_cast<std::size_t>(index)].Text);
    name.remove(QLatin1Char('&'));
    setAccessibleName(name);
    setToolTip(name);
}

void ToolButton::paintEvent(QPaintEvent* /*event*/)
{
    if (!Draw)
        return;
    PaintDeviceContext dc(*this);
    Draw(Id, isDown(), dc, Rect{0, 0, width(), height()});
}

void ToolButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        if (Help)
            Help(Position);
        event->accept();
        return;
    }
    QAbstractButton::mousePressEvent(event);
}
