#include "resources/drawniconengine.h"

#include <QIcon>
#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <map>
#include <vector>

struct DrawnIconEngine::Pictures {
    Drawing Draw = nullptr;
    std::vector<int> Sizes;
    std::vector<int> Listed; // those of Sizes that availableSizes gives
    std::map<int, QPixmap> Drawn; // by extent, each drawn when first needed
};

namespace {

// A request's area, which is what the toolkit compares to choose a picture.
qint64 Area(const QSize& size)
{
    return static_cast<qint64>(size.width()) * size.height();
}

// The size a picture of extent × extent pixels comes to for a request of size:
// its own, or scaled down to fit the request, keeping its shape.
QSize FittedSize(int extent, const QSize& size)
{
    QSize fitted(extent, extent);
    if (fitted.width() > size.width() || fitted.height() > size.height())
        fitted.scale(size, Qt::KeepAspectRatio);
    return fitted;
}

} // namespace

DrawnIconEngine::DrawnIconEngine(Drawing draw, std::span<const int> sizes)
    : DrawnIconEngine(draw, sizes, sizes)
{
}

DrawnIconEngine::DrawnIconEngine(Drawing draw, std::span<const int> sizes, std::span<const int> listed)
    : Shared(std::make_shared<Pictures>())
{
    Shared->Draw = draw;
    Shared->Sizes.assign(sizes.begin(), sizes.end());
    for (const int extent : Shared->Sizes) {
        if (std::ranges::find(listed, extent) != listed.end())
            Shared->Listed.push_back(extent);
    }
}

int DrawnIconEngine::SourceFor(const QSize& size) const
{
    int smallestCovering = 0;
    int largest = 0;
    for (const int extent : Shared->Sizes) {
        largest = std::max(largest, extent);
        if (Area(QSize(extent, extent)) >= Area(size) && (smallestCovering == 0 || extent < smallestCovering))
            smallestCovering = extent;
    }
    return smallestCovering != 0 ? smallestCovering : largest;
}

const QPixmap& DrawnIconEngine::Drawn(int extent)
{
    const auto [entry, isNew] = Shared->Drawn.try_emplace(extent);
    if (isNew)
        entry->second = QPixmap::fromImage(Shared->Draw(extent));
    return entry->second;
}

QPixmap DrawnIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    // A picture scaled to nothing is no picture, so an empty request draws none.
    if (size.isEmpty() || isNull())
        return {};
    const int extent = SourceFor(size);
    QPixmap picture = Drawn(extent);
    const QSize fitted = FittedSize(extent, size);
    if (picture.size() != fitted)
        picture = picture.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The other looks are the style's business: an icon of the one normal
    // picture, asked for its size, has the style make them.
    if (mode != QIcon::Normal)
        picture = QIcon(picture).pixmap(picture.size(), 1.0, mode, state);
    return picture;
}

QPixmap DrawnIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal /*scale*/)
{
    // Every picture is drawn in device pixels at a ratio of 1; the caller sets
    // the ratio of the one it is given.
    return pixmap(size, mode, state);
}

void DrawnIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    const QPaintDevice* device = painter->device();
    const qreal ratio = device != nullptr ? device->devicePixelRatio() : 1.0;
    painter->drawPixmap(rect, scaledPixmap(rect.size() * ratio, mode, state, ratio));
}

QSize DrawnIconEngine::actualSize(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/)
{
    if (isNull())
        return {};
    return FittedSize(SourceFor(size), size);
}

QList<QSize> DrawnIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    QList<QSize> sizes;
    if (mode != QIcon::Normal || state != QIcon::Off)
        return sizes;
    for (const int extent : Shared->Listed)
        sizes.push_back(QSize(extent, extent));
    return sizes;
}

bool DrawnIconEngine::isNull()
{
    return Shared->Draw == nullptr || Shared->Sizes.empty();
}

QString DrawnIconEngine::key() const
{
    return QStringLiteral("DrawnIconEngine");
}

QIconEngine* DrawnIconEngine::clone() const
{
    return new DrawnIconEngine(*this);
}
