#pragma once

// A bitmap as the drawing calls take it: a value holding a picture in colour or
// in monochrome. BitBlt copies a part of it onto a device; a monochrome bitmap
// there takes the device's colours, its black pixels in the text colour and its
// white ones in the background colour, so one picture serves any colour scheme.
// It does not load resources itself; whoever has the picture wraps it.
//
// Sizes and source positions are in logical pixels, as all drawing is. A picture
// drawn for a screen of device pixel ratio 2 (an image whose devicePixelRatio is
// 2) holds two device pixels per logical one each way, and its parts keep them,
// so it is drawn pixel for pixel on that screen instead of being scaled up.

#include <QImage>

class Bitmap final {
public:
    Bitmap() = default;
    explicit Bitmap(QImage image);

    // The size in logical pixels.
    int Width() const;
    int Height() const;
    bool IsNull() const { return Picture.isNull(); }
    bool IsMonochrome() const;
    const QImage& Image() const { return Picture; }

    // The part of the picture from source, width × height, as a colour image of
    // the picture's device pixel ratio: a monochrome picture in foreground (black
    // pixels) and background (white pixels), a colour one as it is. Parts outside
    // the picture stay transparent.
    QImage Part(int sourceX, int sourceY, int width, int height, QRgb foreground, QRgb background) const;

private:
    QImage Picture;
};
