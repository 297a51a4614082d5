/*
 * Checks the whole-number arithmetic of the copy progress bar and of dialog placement, without
 * opening a window. ProgressOf turns file number, file count and bar width into a percentage and a
 * filled width; the other functions give positions and colours. The tests share no state.
 */
#include "installer/progress.h"

#include "installer/placedialog.h"

#include <gtest/gtest.h>

namespace {

TEST(Progress, ThreeFilesShowAThirdEach)
{
    const int percents[] = {33, 66, 100};
    for (int j = 1; j <= 3; ++j) {
        EXPECT_EQ(ProgressOf(j, 3, 150).Percent, percents[j - 1]) << j;
        EXPECT_EQ(ProgressOf(j, 3, 150).Fill, 50 * j) << j;
    }
}

TEST(Progress, TwentyFilesShowFivePercentEach)
{
    for (int j = 1; j <= 20; ++j) {
        EXPECT_EQ(ProgressOf(j, 20, 150).Percent, 5 * j) << j;
        EXPECT_EQ(ProgressOf(j, 20, 150).Fill, (j * 150) / 20) << j;
    }
}

TEST(Progress, TheFilledPartIsAtLeastOnePixel)
{
    EXPECT_EQ(ProgressOf(1, 20, 10).Fill, 1) << "10 * 1 / 20 rounds down to 0";
    EXPECT_EQ(ProgressOf(0, 3, 150).Fill, 1);
    EXPECT_EQ(ProgressOf(1, 0, 150).Percent, 100) << "no division by zero";
}

TEST(Progress, VeryManyFilesDivideTheCountFirst)
{
    // 10 * W < n: Fill = j / (n / W), Percent = j / (n / 100).
    EXPECT_EQ(ProgressOf(5000, 10000, 100).Fill, 50);
    EXPECT_EQ(ProgressOf(5000, 10000, 100).Percent, 50);
    // 10000 / 100 is 100 files per pixel, so 10 / 100 gives 0, which is raised to one pixel.
    EXPECT_EQ(ProgressOf(10, 10000, 100).Fill, 1);
}

TEST(Progress, TheBarIsCentredBelowTheFileName)
{
    const Rect bar = StatusBarOf(13, 6, 0, 184);
    EXPECT_EQ(bar.top, 43);    // 6 * 13 / 2 + 4
    EXPECT_EQ(bar.bottom, 59); // + 5 * 13 / 4
    EXPECT_EQ(bar.Width(), 150);
    EXPECT_EQ(bar.left, 17);
    EXPECT_EQ(bar.right, 167);
}

TEST(Progress, ThePartStillToDoHasTheInverseColour)
{
    EXPECT_EQ(InverseColourOf(0x00C0C0C0u), 0x003F3F3Fu);
    EXPECT_EQ(InverseColourOf(0xFF000000u), 0x00FFFFFFu) << "only the colour bytes count";
}

TEST(DialogPlacement, DialogsAreCentredBelowTheTitles)
{
    const Point place = PlaceDialogAt(640, 480, 410, 226);
    // (640 - 410) / 2 is 115; with 641 the odd pixel is dropped, as 231 / 2 is 115 too.
    EXPECT_EQ(place.x, 115);
    EXPECT_EQ(place.y, 173); // (480 - 226 + 92) / 2
    EXPECT_EQ(PlaceDialogAt(641, 481, 410, 226).x, 115) << "integer division";
}

} // namespace

// The percentage stands two pixels below the bar's top while it fits; a taller
// text moves up so that its bottom stays in the bar, but never onto the frame.
TEST(Progress, ThePercentageStaysInsideTheBar)
{
    const Rect bar{10, 40, 210, 56}; // 16 pixels high
    struct Case {
        int TextHeight;
        int Top;
    };
    // A text of 14 ends at 42 + 14 = 56, the bar's bottom, and fits. One of 15 would end at 57, so
    // it moves up to 41; one of 20 would need 36 but stops at 41, just below the frame line at 40.
    for (const Case c : {Case{13, 42}, Case{14, 42}, Case{15, 41}, Case{20, 41}}) {
        EXPECT_EQ(PercentTextTop(bar, c.TextHeight), c.Top) << c.TextHeight;
        if (c.TextHeight <= bar.Height() - 1)
            EXPECT_LE(PercentTextTop(bar, c.TextHeight) + c.TextHeight, bar.bottom) << c.TextHeight;
    }
}
