#include "installer/titlebitmaps.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QString>

namespace {

// Draws text in white on black as large as fits into width × height, then keeps
// only whole pixels: at most the edges of the letters change, never their shape.
QImage DrawTitle(int width, int height, const QString& text, const QFont& baseFont)
{
    QImage grey(width, height, QImage::Format_RGB32);
    grey.fill(Qt::black);
    QFont font = baseFont;
    int pixelSize = height;
    for (; pixelSize > 6; --pixelSize) {
        font.setPixelSize(pixelSize);
        const QFontMetrics metrics(font);
        if (metrics.horizontalAdvance(text) + 4 <= width && metrics.height() <= height + 2)
            break;
    }
    font.setPixelSize(pixelSize);
    {
        QPainter painter(&grey);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(0, 0, width, height), Qt::AlignCenter, text);
    }
    return grey.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither | Qt::MonoOnly);
}

} // namespace

QImage TitleBitmap(std::string_view name)
{
    if (name == "TITLE1") {
        QFont font("Liberation Serif");
        font.setItalic(true);
        font.setBold(true);
        return DrawTitle(Title1Width, Title1Height, QStringLiteral("Ondulor"), font);
    }
    if (name == "TITLE2") {
        QFont font("Liberation Sans");
        font.setItalic(true);
        return DrawTitle(Title2Width, Title2Height, QStringLiteral("The biorhythm program for Windows\u2122"), font);
    }
    return {};
}
