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
#include "platform/window/systemmetrics.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

LegendWindow::LegendWindow(MainWindow& owner)
    : QWidget(&owner, Qt::Tool | Qt::FramelessWindowHint)
    , Owner(&owner)
{
    setObjectName(QStringLiteral("Ondulor"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::NoFocus);
    setWindowTitle(QString());
    // It has no caption to show; assistive technology reads it by the name the
    // View dialog gives it.
    setAccessibleName(QStringLiteral("Legend"));
    LegendFont = LegendFontDescription(SystemFontCellHeight(logicalDpiY()));
}

LegendWindow::~LegendWindow()
{
    End(); // when the main window ends, its legend ends with it
}

void LegendWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    End();
}

void LegendWindow::End()
{
    if (Ended)
        return;
    Ended = true;
    ChartSettings& settings = TheSettings();
    if (settings.Legend == this)
        settings.Legend = nullptr;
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
    Owner->activateWindow();
    Owner->setFocus();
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
    // The legend is dragged by its body, as if by a caption; where the desktop
    // cannot move it, it follows the mouse itself.
    if (windowHandle() != nullptr && windowHandle()->startSystemMove())
        return;
    Dragging = true;
    GrabOffset = event->globalPosition().toPoint() - pos();
}

void LegendWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (Dragging)
        move(event->globalPosition().toPoint() - GrabOffset);
}

void LegendWindow::mouseReleaseEvent(QMouseEvent* /*event*/)
{
    if (!Dragging)
        return;
    Dragging = false;
    Owner->activateWindow();
    Owner->setFocus();
}

void LegendWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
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
