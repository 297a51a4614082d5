/*
 * Checks where a help viewer is put in relation to its owner window: to the right with a gap of 8
 * pixels, else to the left, else against the screen's right edge. The top follows the owner's but
 * is kept within the screen.
 */
#include "platform/help/helpplacement.h"

#include <gtest/gtest.h>

namespace {

struct PlacementCase {
    const char* What;
    QRect Owner;
    QSize Viewer;
    // Empty when the viewer is taller than the screen and no place is given.
    std::optional<QPoint> Place;
};

TEST(HelpPlacement, ViewerStandsBesideItsOwner)
{
    const QRect screen(0, 0, 1280, 800);
    // First row: 100 + 400 + 8 = 508. Exact fit: 712 + 8 + 560 = 1280. One pixel more and the left
    // side is used: 570 - 8 - 560 = 2.
    const PlacementCase cases[] = {
        {"right of the owner", QRect(100, 50, 400, 300), QSize(560, 600), QPoint(508, 50)},
        {"exactly fits on the right", QRect(0, 0, 712, 300), QSize(560, 600), QPoint(720, 0)},
        {"one pixel too wide for the right: left", QRect(570, 0, 143, 300), QSize(560, 600), QPoint(2, 0)},
        {"no room on either side: at the screen's right edge", QRect(300, 0, 700, 300), QSize(560, 600), QPoint(720, 0)},
        {"wider than the screen: at its left edge", QRect(300, 0, 700, 300), QSize(1400, 600), QPoint(0, 0)},
        {"kept above the screen's bottom", QRect(100, 500, 400, 200), QSize(560, 600), QPoint(508, 200)},
        {"kept below the screen's top", QRect(100, -40, 400, 200), QSize(560, 600), QPoint(508, 0)},
        {"taller than the screen", QRect(100, 50, 400, 300), QSize(560, 900), std::nullopt},
    };
    for (const PlacementCase& c : cases)
        EXPECT_EQ(PlaceBesideOwner(c.Owner, c.Viewer, screen), c.Place) << c.What;
}

TEST(HelpPlacement, SecondScreenAwayFromTheOrigin)
{
    const QRect secondScreen(1280, 100, 1024, 768);
    // The limits are the screen's own edges: 1900 + 300 + 8 + 500 passes its right edge at 2304,
    // so the second viewer goes to 1900 - 8 - 500 = 1392.
    EXPECT_EQ(PlaceBesideOwner(QRect(1300, 150, 300, 200), QSize(500, 400), secondScreen), QPoint(1608, 150));
    EXPECT_EQ(PlaceBesideOwner(QRect(1900, 150, 300, 200), QSize(500, 400), secondScreen), QPoint(1392, 150));
}

} // namespace
