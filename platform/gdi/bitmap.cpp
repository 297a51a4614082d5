#include "platform/gdi/bitmap.h"

#include <QColor>
#include <QPainter>
#include <QRect>

#include <utility>

Bitmap::Bitmap(QImage image)
    : Picture(std::move(image))
{
}

int Bitmap::Width() const
{
    return qRound(Picture.deviceIndependentSize().width());
}

int Bitmap::Height() const
{
    return qRound(Picture.deviceIndependentSize().height());
}

bool Bitmap::IsMonochrome() const
{
    return Picture.format() == QImage::Format_Mono || Picture.format() == QImage::Format_MonoLSB;
}

QImage Bitmap::Part(int sourceX, int sourceY, int width, int height, QRgb foreground, QRgb background) const
{
    // The part is cut in the picture's device pixels.
    const qreal ratio = Picture.devicePixelRatio();
    const auto device = [ratio](int logical) { return qRound(logical * ratio); };
    const QRect part(device(sourceX), device(sourceY), device(width), device(height));
    QImage result(part.size(), QImage::Format_ARGB32_Premultiplied);
    result.setDevicePixelRatio(ratio);
    result.fill(Qt::transparent);
    const QRect wanted = part.intersected(Picture.rect());
    if (wanted.isEmpty())
        return result;
    if (IsMonochrome()) {
        // A pixel counts as black when its colour is dark, whatever order the
        // picture's colour table has.
        for (int y = wanted.top(); y <= wanted.bottom(); ++y) {
            for (int x = wanted.left(); x <= wanted.right(); ++x) {
                const bool black = qGray(Picture.pixel(x, y)) < 128;
                result.setPixel(x - part.left(), y - part.top(), black ? foreground : background);
            }
        }
        return result;
    }
    // Both images have the same ratio, so the copy is pixel for pixel; the
    // painter is told to work in device pixels.
    QImage source = Picture;
    source.setDevicePixelRatio(1);
    result.setDevicePixelRatio(1);
    {
        QPainter painter(&result);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(wanted.topLeft() - part.topLeft(), source, wanted);
    }
    result.setDevicePixelRatio(ratio);
    return result;
}
