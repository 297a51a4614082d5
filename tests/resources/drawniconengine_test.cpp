#include "resources/drawniconengine.h"

#include "resources/programicons.h"
#include "resources/resourceimages.h"

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// A drawing that counts its calls: a blue square with a red diagonal, so that a
// picture scaled from another size differs from one drawn at that size.
std::vector<int> DrawnSizes;

QImage CountedDrawing(int size)
{
    DrawnSizes.push_back(size);
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::blue);
    for (int i = 0; i < size; ++i)
        image.setPixel(i, i, qRgb(255, 0, 0));
    return image;
}

constexpr std::array<int, 3> CountedSizes{16, 32, 64};

TEST(DrawnIcon, DrawsASizeOnlyWhenItIsFirstNeededAndOnlyOnce)
{
    DrawnSizes.clear();
    const QIcon icon(new DrawnIconEngine(CountedDrawing, CountedSizes));
    EXPECT_FALSE(icon.isNull());
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {64, 64}}));
    EXPECT_EQ(icon.actualSize(QSize(48, 48)), QSize(48, 48));
    EXPECT_TRUE(DrawnSizes.empty());

    EXPECT_EQ(icon.pixmap(32, 32).size(), QSize(32, 32));
    // A size between two is scaled down from the larger; a copy of the icon
    // shares what the original drew.
    const QIcon copy = icon;
    EXPECT_EQ(copy.pixmap(20, 20).size(), QSize(20, 20));
    EXPECT_EQ(icon.pixmap(32, 32, QIcon::Disabled).size(), QSize(32, 32));
    EXPECT_EQ(DrawnSizes, (std::vector<int>{32}));

    // Larger than the largest: the largest, not scaled up.
    EXPECT_EQ(icon.pixmap(100, 100).size(), QSize(64, 64));
    EXPECT_TRUE(icon.pixmap(0, 0).isNull());
    EXPECT_EQ(DrawnSizes, (std::vector<int>{32, 64}));
}

// An icon that lists fewer sizes than it draws still serves a request of any
// size it draws from that size.
TEST(DrawnIcon, ListsOnlyTheSizesAskedAndStillDrawsTheOthers)
{
    DrawnSizes.clear();
    constexpr std::array<int, 2> listed{16, 32};
    const QIcon icon(new DrawnIconEngine(CountedDrawing, CountedSizes, listed));
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}}));
    EXPECT_TRUE(DrawnSizes.empty());
    const QImage drawn = icon.pixmap(64, 64).toImage();
    EXPECT_EQ(DrawnSizes, (std::vector<int>{64}));
    EXPECT_EQ(drawn.size(), QSize(64, 64));
    EXPECT_EQ(drawn.pixel(63, 63), qRgb(255, 0, 0));
}

// The icon of all seven sizes drawn up front, as the toolkit keeps pixmaps.
QIcon AllSizesDrawn()
{
    QIcon icon;
    for (const int size : ProgramIconSizes)
        icon.addPixmap(QPixmap::fromImage(DrawProgramIcon(size)));
    return icon;
}

QImage Painted(const QIcon& icon, const QSize& size, qreal ratio, QIcon::Mode mode, QIcon::State state)
{
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, QRect(QPoint(0, 0), size), Qt::AlignCenter, mode, state);
    return image;
}

// Whatever a window, a button or a dialog asks of the program's icon, the
// pictures drawn on demand are the very pixels the icon of all sizes drawn up
// front gives: the sizes themselves, sizes between and beyond them, sizes that
// are not square, at device pixel ratios above 1, in every mode and state. It
// lists only the window sizes among them.
TEST(DrawnIcon, GivesThePixelsOfTheIconOfAllItsSizes)
{
    const QIcon eager = AllSizesDrawn();
    const QIcon lazy = ResourceIcon("ICON1");
    const QSize sizes[] = {{1, 1},   {12, 12},  {16, 16},  {20, 20},  {24, 24},  {31, 31}, {32, 32},
                           {40, 40}, {48, 48},  {64, 64},  {100, 100}, {128, 128}, {256, 256}, {300, 300},
                           {32, 16}, {16, 48},  {0, 0},    {24, 0}};
    const QIcon::Mode modes[] = {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected};
    for (const QIcon::State state : {QIcon::Off, QIcon::On}) {
        for (const QIcon::Mode mode : modes) {
            QList<QSize> listed = eager.availableSizes(mode, state);
            listed.removeIf([](const QSize& size) { return size.width() > WindowIconSizes.back(); });
            EXPECT_EQ(lazy.availableSizes(mode, state), listed) << mode << state;
            for (const QSize& size : sizes) {
                // The toolkit's own icon warns when it is asked for another look of nothing.
                if (size.isEmpty() && mode != QIcon::Normal)
                    continue;
                SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << " mode " << mode
                                                << " state " << state);
                EXPECT_EQ(lazy.actualSize(size, mode, state), eager.actualSize(size, mode, state));
                EXPECT_EQ(lazy.pixmap(size, mode, state).toImage(), eager.pixmap(size, mode, state).toImage());
                for (const qreal ratio : {1.5, 2.0}) {
                    const QPixmap lazyPixmap = lazy.pixmap(size, ratio, mode, state);
                    const QPixmap eagerPixmap = eager.pixmap(size, ratio, mode, state);
                    EXPECT_EQ(lazyPixmap.toImage(), eagerPixmap.toImage()) << ratio;
                    EXPECT_EQ(lazyPixmap.devicePixelRatio(), eagerPixmap.devicePixelRatio()) << ratio;
                }
                if (size.isEmpty())
                    continue;
                for (const qreal ratio : {1.0, 2.0}) {
                    EXPECT_EQ(Painted(lazy, size, ratio, mode, state), Painted(eager, size, ratio, mode, state))
                        << ratio;
                }
            }
        }
    }
}

} // namespace
