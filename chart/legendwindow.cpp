#include "chart/legendwindow.h"

#include "model/cycles.h"

#include <QStringList>

#include "app/chartsettings.h"
#include "app/settingsfile.h"
#include "chart/legendlayout.h"
#include "chart/mainwindow.h"
#include "platform/gdi/paintercontext.h"
#include "platform/gdi/realisedfont.h"
#include "platform/help/winhelp.h"
#include "platform/window/floatingwindow.h"
#include "platform/window/ownedwindow.h"
#include "platform/window/systemmetrics.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

LegendWindow::LegendWindow(MainWindow& owner)
    : QWidget(&owner, Qt::Tool | Qt::FramelessWindowHint)
    , Owner(&owner)
{
    setObjectName(QStringLiteral("Ondulor"));
    setAttribute(Qt::WA_DeleteOnClose);
    NeverActivate(*this, owner);
    MakeFloatingWindow(*this, owner);
    setWindowTitle(QString());
    // It has no caption to show; assistive technology reads it by the name the
    // View dialog gives it.
    setAccessibleName(QStringLiteral("Legend"));
    LegendFont = LegendFontDescription(SystemFontCellHeight(logicalDpiY()));
}

LegendWindow::~LegendWindow()
{
    // When the main window ends, its legend ends with it; by then the window is
    // past being told, and its pointer to the legend empties itself.
    End();
}

void LegendWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    End();
    Owner->ForgetLegend(*this);
}

void LegendWindow::End()
{
    if (Ended)
        return;
    Ended = true;
    ChartSettings& settings = TheSettings();
    settings.DisplayLegend = false;
    if (!settings.ShuttingDown)
        SaveSettings(GroupDisplayLegend, settings);
}

void LegendWindow::PlaceLegend()
{
    ChartSettings& settings = TheSettings();
    QStringList curves;
    for (int i = 1; i <= settings.CycleCount && i <= CycleTotal; ++i)
        curves << QString::fromUtf8(CycleNames[i].data(), static_cast<qsizetype>(CycleNames[i].size()));
    setAccessibleDescription(curves.join(QStringLiteral(", ")));
    QImage measuringSurface(1, 1, QImage::Format_ARGB32_Premultiplied);
    measuringSurface.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
    measuringSurface.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
    LegendSize size;
    {
        PainterContext dc(measuringSurface);
        size = MeasureLegend(dc, LegendFont, settings.CycleCount);
    }
    const QRect frame = Owner->frameGeometry();
    const Rect mainRect{frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height()};
    const Rect place = PlaceLegendRect(mainRect, size, GetSystemMetrics(SM_CXFRAME), Owner->LabelBandHeight());
    setGeometry(place.left, place.top, place.Width(), place.Height());
    update();
    settings.LegendNeedsPlacing = false;
    // A placing follows every change of the main window's size, also one that
    // comes with another window opening beside it (a tiling desktop makes room for
    // the help): the keys go back to the main window only from the legend itself.
    if (QApplication::activeWindow() == this) {
        Owner->activateWindow();
        Owner->setFocus();
    }
}

void LegendWindow::ShowOverChart()
{
    if (!isHidden())
        return;
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
}

void LegendWindow::paintEvent(QPaintEvent* /*event*/)
{
    PainterContext dc(*this);
    PaintLegend(dc, Rect{0, 0, width(), height()}, LegendFont, TheSettings());
}

void LegendWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        Owner->ShowHelp(HELP_CONTEXT, LegendHelpContext);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // The legend is dragged by its body, as if by a caption. The move starts
    // only once the mouse goes on with the button down: a window manager that
    // moves the window takes the pointer, and a double click would never come.
    Pressed = true;
    Dragging = false;
    GrabOffset = event->globalPosition().toPoint() - pos();
    PressPoint = event->globalPosition().toPoint();
}

void LegendWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (!Pressed || (event->buttons() & Qt::LeftButton) == 0)
        return;
    const QPoint point = event->globalPosition().toPoint();
    if (!Dragging) {
        if ((point - PressPoint).manhattanLength() < QApplication::startDragDistance())
            return;
        // Where the desktop cannot move it, the legend follows the mouse itself.
        if (windowHandle() != nullptr && windowHandle()->startSystemMove()) {
            Pressed = false;
            return;
        }
        Dragging = true;
    }
    move(point - GrabOffset);
}

void LegendWindow::mouseReleaseEvent(QMouseEvent* /*event*/)
{
    Pressed = false;
    if (!Dragging)
        return;
    Dragging = false;
    Owner->activateWindow();
    Owner->setFocus();
}

void LegendWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    Pressed = false;
    Dragging = false;
    close(); // deletes the legend
}

void LegendWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1)
        Owner->ShowHelp(HELP_CONTEXT, LegendHelpContext);
}

void LegendWindow::focusInEvent(QFocusEvent* /*event*/)
{
    Owner->setFocus();
}
