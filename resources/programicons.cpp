#include "resources/programicons.h"

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <cmath>
#include <numbers>

namespace {

// Both icons are drawn in a grid of 32 × 32 units and scaled to the size asked.
constexpr double GridSize = 32.0;

QImage BlankIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void BeginGrid(QPainter& painter, int size)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / GridSize, size / GridSize);
}

QPainterPath WavePath(double left, double right, double middle, double amplitude, double periods, double phase)
{
    QPainterPath path;
    constexpr int Steps = 64;
    for (int i = 0; i <= Steps; ++i) {
        const double x = left + (right - left) * i / Steps;
        const double angle = 2 * std::numbers::pi * (periods * i / Steps + phase);
        const QPointF point(x, middle - amplitude * std::sin(angle));
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    return path;
}

// A stick figure standing with its feet on the given bottom, centred on x.
void DrawStickFigure(QPainter& painter, double x, double bottom, const QColor& colour)
{
    QPen pen(colour, 1.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(colour);
    painter.drawEllipse(QPointF(x, bottom - 10.6), 1.7, 1.7);
    painter.setBrush(Qt::NoBrush);
    QPainterPath body;
    body.moveTo(x, bottom - 8.4);
    body.lineTo(x, bottom - 4.2);
    body.moveTo(x - 3.6, bottom - 5.4);
    body.lineTo(x, bottom - 7.4);
    body.lineTo(x + 3.6, bottom - 5.4);
    body.moveTo(x - 3.0, bottom - 0.4);
    body.lineTo(x, bottom - 4.2);
    body.lineTo(x + 3.0, bottom - 0.4);
    painter.drawPath(body);
}

} // namespace

QImage DrawProgramIcon(int size)
{
    QImage image = BlankIcon(size);
    QPainter painter(&image);
    BeginGrid(painter, size);

    // A light tile keeps the blue and the yellow readable on dark task bars and
    // light desktops alike.
    QLinearGradient tile(0, 0, 0, GridSize);
    tile.setColorAt(0, QColor(255, 255, 255));
    tile.setColorAt(1, QColor(220, 226, 236));
    painter.setPen(QPen(QColor(96, 104, 120), 1.0));
    painter.setBrush(tile);
    painter.drawRoundedRect(QRectF(0.5, 0.5, GridSize - 1, GridSize - 1), 5, 5);

    // The dotted zero line under the waves.
    constexpr double ZeroLine = 9.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(64, 64, 64));
    for (double x = 3.5; x < 29; x += 2.5)
        painter.drawEllipse(QPointF(x, ZeroLine), 0.55, 0.55);

    struct Wave {
        QColor Colour;
        QColor Edge;
        double Periods;
        double Phase;
        double Amplitude;
    };
    const Wave waves[] = {
        {QColor(0, 64, 255), QColor(0, 0, 128), 0.85, 0.55, 4.0},
        {QColor(255, 220, 0), QColor(128, 100, 0), 1.0, 0.25, 4.5},
        {QColor(230, 0, 0), QColor(110, 0, 0), 1.2, 0.0, 5.0},
    };
    // Below 32 pixels a dark edge would take up the whole line and muddy the
    // colours, so the small icons draw each wave in its colour alone, one and a half
    // pixels wide.
    const bool small = size < 32;
    for (const Wave& wave : waves) {
        const QPainterPath path = WavePath(3, 29, ZeroLine, wave.Amplitude, wave.Periods, wave.Phase);
        painter.setBrush(Qt::NoBrush);
        if (!small) {
            painter.setPen(QPen(wave.Edge, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawPath(path);
        }
        const double width = small ? 1.5 * GridSize / size : 1.2;
        painter.setPen(QPen(wave.Colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(path);
    }

    DrawStickFigure(painter, 10.5, 28.5, QColor(0, 48, 220));
    DrawStickFigure(painter, 21.5, 28.5, QColor(220, 0, 0));
    return image;
}

QImage DrawExclamationIcon(int size)
{
    QImage image = BlankIcon(size);
    QPainter painter(&image);
    BeginGrid(painter, size);

    QLinearGradient disc(0, 0, 0, GridSize);
    disc.setColorAt(0, QColor(255, 240, 80));
    disc.setColorAt(1, QColor(240, 190, 0));
    painter.setPen(QPen(QColor(0, 0, 0), 1.5));
    painter.setBrush(disc);
    painter.drawEllipse(QPointF(16, 16), 14.5, 14.5);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0));
    QPainterPath stroke;
    stroke.moveTo(13.6, 6.5);
    stroke.lineTo(18.4, 6.5);
    stroke.lineTo(17.2, 19.5);
    stroke.lineTo(14.8, 19.5);
    stroke.closeSubpath();
    painter.drawPath(stroke);
    painter.drawEllipse(QPointF(16, 24), 2.3, 2.3);
    return image;
}
