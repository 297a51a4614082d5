#include "interpretation/interpretationwindow.h"

#include "app/chartsettings.h"
#include "interpretation/interpretationplace.h"
#include "interpretation/interpretationtext.h"
#include "interpretation/interpretationtextbox.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScreen>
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

InterpretationWindow::~InterpretationWindow()
{
    ForgetWindow();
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
    if (const std::optional<QAbstractSlider::SliderAction> action = ReadingScrollAction(event->key()))
        Box->verticalScrollBar()->triggerAction(*action);
    event->accept();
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
        ForgetWindow();
}

void InterpretationWindow::RequestHelp() const
{
    if (ShowHelp)
        ShowHelp(InterpretationHelpContext);
}

void InterpretationWindow::ForgetWindow()
{
    ChartSettings& settings = TheSettings();
    if (settings.Interpretation == this)
        settings.Interpretation = nullptr;
}

void ShowInterpretation(const InterpretationContext& context, DayNumber day)
{
    ChartSettings& settings = TheSettings();
    if (settings.PersonCount == 0)
        return;

    InterpretationBuffer buffer{};
    if (!ComposeInterpretation(settings, context.Owner, day, context.BirthDate, buffer))
        return;

    InterpretationWindow* window = settings.Interpretation;
    const bool created = window == nullptr;
    if (created) {
        // Parent-owned: the main window destroys it with itself; otherwise it
        // deletes itself when closed.
        window = new InterpretationWindow(context.Owner, context.ShowHelp);
        settings.Interpretation = window;
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QSize screenSize = screen != nullptr ? screen->geometry().size() : QSize(640, 480);
        const Rect place = InterpretationPlaceOn(screenSize.width(), screenSize.height());
        window->move(place.left, place.top);
        window->resize(place.Width(), place.Height());
    } else {
        window->SetHelp(context.ShowHelp);
    }

    window->SetText(buffer.data());
    const QString caption = QString::fromUtf8("Ondulor: ") + QString::fromStdString(context.PersonName);
    window->setWindowTitle(caption);
    // The main window has the same caption; a screen reader tells the two apart.
    window->setAccessibleName(caption + QStringLiteral(", Interpretation"));

    if (created) {
        if (context.ReturnFocus)
            window->setAttribute(Qt::WA_ShowWithoutActivating);
        window->show();
    }
    if (context.ReturnFocus)
        context.ReturnFocus();
}

void CloseInterpretation()
{
    if (InterpretationWindow* window = TheSettings().Interpretation)
        window->close();
}
