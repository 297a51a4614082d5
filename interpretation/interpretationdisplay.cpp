/*
 * Keeps at most one interpretation window and fills it on request. Show composes the text first,
 * then creates a window or reuses the open one, and sets text and caption the same way for both.
 * The Open pointer decides between the two paths; the window's Closed signal and its destruction
 * both empty it.
 */
#include "interpretation/interpretationdisplay.h"

#include "app/chartsettings.h"
#include "interpretation/interpretationplace.h"
#include "interpretation/interpretationtext.h"
#include "interpretation/interpretationwindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QString>

InterpretationDisplay::InterpretationDisplay(ChartSettings& settings)
    : Settings(settings)
{
}

// The Closed connection has the window as its context, so Qt would not drop it when the display
// goes, and its lambda would then use a dead display.
InterpretationDisplay::~InterpretationDisplay()
{
    // A window that outlives the display closes without telling it.
    if (Open != nullptr)
        QObject::disconnect(Open.data(), &InterpretationWindow::Closed, nullptr, nullptr);
}

InterpretationWindow* InterpretationDisplay::Window() const
{
    return Open.data();
}

void InterpretationDisplay::Show(const InterpretationContext& context, DayNumber day)
{
    ChartSettings& settings = Settings;
    if (settings.PersonCount == 0)
        return;

    // Composing comes before any window is touched, so a failed read leaves an open window as it
    // was.
    InterpretationBuffer buffer{};
    if (!ComposeInterpretation(settings, context.Owner, day, context.BirthDate, buffer))
        return;

    InterpretationWindow* window = Open.data();
    const bool created = window == nullptr;
    if (created) {
        // Parent-owned: the main window destroys it with itself; otherwise it
        // deletes itself when closed.
        window = new InterpretationWindow(context.Owner, context.ShowHelp);
        Open = window;
        // Closed empties Open at once, because a window that deletes itself on closing still
        // exists for a moment and a Show in between must not reuse it. The comparison keeps a late
        // signal from an older window from clearing a newer one.
        QObject::connect(window, &InterpretationWindow::Closed, window, [this, window] {
            if (Open == window)
                Open = nullptr;
        });
        const QScreen* screen = QGuiApplication::primaryScreen();
        // Without a screen, 640 × 480 is assumed, which gives a window of about 213 × 240.
        const QSize screenSize = screen != nullptr ? screen->geometry().size() : QSize(640, 480);
        const Rect place = InterpretationPlaceOn(screenSize.width(), screenSize.height());
        window->move(place.left, place.top);
        window->resize(place.Width(), place.Height());
    } else {
        window->SetHelp(context.ShowHelp);
    }

    // The buffer is passed as a C string, so the text ends at its first zero byte.
    window->SetText(buffer.data());
    const QString caption = QString::fromUtf8("Ondulor: ") + QString::fromStdString(context.PersonName);
    window->setWindowTitle(caption);
    // The main window has the same caption; a screen reader tells the two apart.
    window->setAccessibleName(caption + QStringLiteral(", Interpretation"));

    // The attribute must be set before show to have an effect. A window already open is neither
    // shown again nor raised.
    if (created) {
        if (context.ReturnFocus)
            window->setAttribute(Qt::WA_ShowWithoutActivating);
        window->show();
    }
    if (context.ReturnFocus)
        context.ReturnFocus();
}

void InterpretationDisplay::Close()
{
    if (InterpretationWindow* window = Open.data())
        window->close();
}
