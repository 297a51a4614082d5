#include "platform/window/scrollbar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QPen>
#include <QStyleOptionSlider>

#include <algorithm>

ScrollBar::ScrollBar(QWidget* parent)
    : QScrollBar(Qt::Horizontal, parent)
{
    setFocusPolicy(Qt::NoFocus);
    // The toolkit's own menu would move the thumb behind its owner's back; the
    // bar has no menu, and its right button does nothing.
    setContextMenuPolicy(Qt::PreventContextMenu);
    connect(this, &QAbstractSlider::actionTriggered, this, &ScrollBar::OnAction);
    connect(this, &QAbstractSlider::sliderReleased, this, [this] {
        emit Scroll(SB_THUMBPOSITION, sliderPosition());
        setSliderPosition(Position);
        emit Scroll(SB_ENDSCROLL, Position);
    });
}

void ScrollBar::TakeFocus()
{
    setFocusPolicy(Qt::StrongFocus);
}

void ScrollBar::paintEvent(QPaintEvent* event)
{
    QScrollBar::paintEvent(event);
    if (!hasFocus())
        return;
    // The style draws no focus on a scroll bar, and its dotted focus frame is
    // hardly seen on the thumb; a solid frame in the text colour inside the thumb
    // shows it plainly.
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect thumb = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::WindowText), FocusFrameWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    const int inset = FocusFrameWidth / 2 + 2;
    painter.drawRect(thumb.adjusted(inset, inset, -inset - 1, -inset - 1));
}

void ScrollBar::keyPressEvent(QKeyEvent* event)
{
    // The keys of the bar: Left and Up a line back, Right and Down a line on, Page Up and Page Down a page, Home and End the ends. The
    // toolkit's bar turns its keys round along with its wheel.
    SliderAction action = SliderNoAction;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        action = SliderSingleStepSub;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        action = SliderSingleStepAdd;
        break;
    case Qt::Key_PageUp:
        action = SliderPageStepSub;
        break;
    case Qt::Key_PageDown:
        action = SliderPageStepAdd;
        break;
    case Qt::Key_Home:
        action = SliderToMinimum;
        break;
    case Qt::Key_End:
        action = SliderToMaximum;
        break;
    default:
        QScrollBar::keyPressEvent(event);
        return;
    }
    triggerAction(action);
    event->accept();
}

void ScrollBar::SetScrollRange(int minimum, int maximum)
{
    setRange(minimum, maximum);
    Position = value();
}

void ScrollBar::SetScrollPos(int position, Redraw redraw)
{
    Position = std::clamp(position, minimum(), maximum());
    const bool blocked = blockSignals(true);
    setSliderPosition(Position);
    setValue(Position);
    blockSignals(blocked);
    if (redraw == Redraw::Yes)
        update();
}

void ScrollBar::OnAction(int action)
{
    unsigned code = SB_ENDSCROLL;
    switch (action) {
    case SliderSingleStepSub:
        code = SB_LINELEFT;
        break;
    case SliderSingleStepAdd:
        code = SB_LINERIGHT;
        break;
    case SliderPageStepSub:
        code = SB_PAGELEFT;
        break;
    case SliderPageStepAdd:
        code = SB_PAGERIGHT;
        break;
    case SliderMove:
        code = SB_THUMBTRACK;
        break;
    case SliderToMinimum:
        code = SB_TOP;
        break;
    case SliderToMaximum:
        code = SB_BOTTOM;
        break;
    default:
        return;
    }
    // The slider has moved its thumb for the action already; the owner answers
    // with SetScrollPos, and the thumb then stands where the owner put it.
    const int asked = sliderPosition();
    setSliderPosition(Position);
    emit Scroll(code, asked);
    setSliderPosition(Position);
}

void ScrollBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QScrollBar::mousePressEvent(event);
}
