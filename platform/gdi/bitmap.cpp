#include "platform/gdi/bitmap.h"

#include <QColor>
#include <QPainter>
#include <QRect>

#include <utility>

Bitmap::Bitmap(QImage image)
    : Picture(std::move(image))
{
}

Bitmap Bitmap::Monochrome(int width, int height)
{
    QImage image(width, height, QImage::Format_Mono);
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    image.fill(1);
    return Bitmap(std::move(image));
}

bool Bitmap::IsMonochrome() const
{
    return Picture.format() == QImage::Format_Mono || Picture.format() == QImage::Format_MonoLSB;
}

QImage Bitmap::Part(int sourceX, int sourceY, int width, int height, QRgb foreground, QRgb background) const
{
    QImage result(width, height, QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    const QRect wanted = QRect(sourceX, sourceY, width, height).intersected(Picture.rect());
    if (wanted.isEmpty())
        return result;
    if (IsMonochrome()) {
        // A pixel counts as black when its colour is dark, whatever order the
        // picture's colour table has.
        for (int y = wanted.top(); y <= wanted.bottom(); ++y) {
            for (int x = wanted.left(); x <= wanted.right(); ++x) {
                const bool black = qGray(Picture.pixel(x, y)) < 128;
                result.setPixel(x - sourceX, y - sourceY, black ? foreground : background);
            }
        }
        return result;
    }
    QPainter painter(&result);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(wanted.topLeft() - QPoint(sourceX, sourceY), Picture, wanted);
    return result;
}
