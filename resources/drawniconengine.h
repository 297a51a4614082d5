#pragma once

// An icon drawn in code at a fixed set of sizes, each size drawn the first time a
// request needs it and kept from then on, so an icon costs nothing until it is
// shown and then only the sizes shown. A window icon and a button each ask one
// or two sizes of the seven a program icon comes in.
//
// It answers every request as an icon holding all its sizes drawn up front
// would: a request is served from the smallest size that covers its area (else
// the largest), scaled down smoothly to fit it, and the disabled, active and
// selected looks are made from the normal picture by the application's style.
// It lists sizes for the normal mode in the off state only, the one look it is
// drawn in, and may list fewer sizes than it draws: a window hands the window
// manager a picture of every listed size, drawing each. Copies of the icon share
// the sizes drawn; the icon takes no pixmaps of its own.

#include <QIconEngine>
#include <QImage>

#include <memory>
#include <span>

class DrawnIconEngine final : public QIconEngine {
public:
    // Draws the picture at size × size pixels.
    using Drawing = QImage (*)(int size);

    // An icon of draw's picture in the given sizes (pixels, each square), none
    // drawn yet, listing all of them.
    DrawnIconEngine(Drawing draw, std::span<const int> sizes);
    // The same, listing only the sizes in listed that it draws.
    DrawnIconEngine(Drawing draw, std::span<const int> sizes, std::span<const int> listed);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    bool isNull() override;
    QString key() const override;
    QIconEngine* clone() const override;

private:
    struct Pictures;

    // The drawn size that serves a request of size; 0 when there are no sizes.
    int SourceFor(const QSize& size) const;
    const QPixmap& Drawn(int extent);

    std::shared_ptr<Pictures> Shared;
};
