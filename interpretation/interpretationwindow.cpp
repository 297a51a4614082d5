#include "interpretation/interpretationwindow.h"

#include "app/helpcontexts.h"
#include "interpretation/interpretationtext.h"
#include "interpretation/interpretationtextbox.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QString>

InterpretationWindow::InterpretationWindow(QWidget* owner, std::function<void(std::int32_t)> showHelp)
    // A window owned by the main window stays in front of it. Of the toolkit's kinds
    // of top-level window only the dialog kind carries its owner to the window
    // manager; a plain window that opens without taking the focus would be put
    // behind the main window, out of sight.
    : QWidget(owner, Qt::Dialog), Box(new InterpretationTextBox(this)), ShowHelp(std::move(showHelp))
{
    setAttribute(Qt::WA_DeleteOnClose);
    // The window takes the focus that the text box must not keep.
    setFocusPolicy(Qt::StrongFocus);
    Box->setGeometry(0, 0, width(), height());
    connect(Box, &InterpretationTextBox::HelpRequested, this, &InterpretationWindow::RequestHelp);
    connect(Box, &InterpretationTextBox::FocusReceived, this, [this] { setFocus(Qt::OtherFocusReason); });
}

void InterpretationWindow::SetText(const std::string& ansiText)
{
    const std::string text = InterpretationDisplayText(ansiText);
    Box->setPlainText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void InterpretationWindow::SetHelp(std::function<void(std::int32_t)> showHelp)
{
    ShowHelp = std::move(showHelp);
}

void InterpretationWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Box->setGeometry(0, 0, event->size().width(), event->size().height());
}

void InterpretationWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1)
        RequestHelp();
    // The reading keys move the text as its scroll bar would; every other key is
    // ignored here and goes nowhere else.
    if (const std::optional<QAbstractSlider::SliderAction> action = ReadingScrollAction(event->key())) {
        Box->verticalScrollBar()->triggerAction(*action);
        Box->MoveReadingLine(event->key());
    }
    event->accept();
}

void InterpretationWindow::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The text is what a reader reads while the window has the keys; it is told
    // after the toolkit has reported the window's own focus.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (hasFocus())
                Box->TellReadingFocus();
        },
        Qt::QueuedConnection);
}

std::optional<QAbstractSlider::SliderAction> ReadingScrollAction(int key)
{
    switch (key) {
    case Qt::Key_Down:
        return QAbstractSlider::SliderSingleStepAdd;
    case Qt::Key_Up:
        return QAbstractSlider::SliderSingleStepSub;
    case Qt::Key_PageDown:
        return QAbstractSlider::SliderPageStepAdd;
    case Qt::Key_PageUp:
        return QAbstractSlider::SliderPageStepSub;
    case Qt::Key_Home:
        return QAbstractSlider::SliderToMinimum;
    case Qt::Key_End:
        return QAbstractSlider::SliderToMaximum;
    default:
        return std::nullopt;
    }
}

void InterpretationWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        RequestHelp();
    event->accept();
}

void InterpretationWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit Closed();
}

void InterpretationWindow::RequestHelp() const
{
    if (ShowHelp)
        ShowHelp(InterpretationHelpContext);
}
