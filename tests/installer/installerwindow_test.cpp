/*
 * Checks the installer's title pictures, the timed sequence of its window and the placing of its
 * dialogs. The window is judged by its pixels: a test grabs pictures while the event loop runs and
 * counts the yellow ones where a title belongs. A counter in the start callback tells when the run
 * began.
 */
#include "installer/installerwindow.h"

#include "installer/placedialog.h"
#include "installer/titlebitmaps.h"
#include "platform/gdi/bitmap.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct TitleCase {
    const char* Name;
    int Width;
    int Height;
};

class TitleBitmaps : public testing::TestWithParam<TitleCase> {};

TEST_P(TitleBitmaps, AreMonochromeOfTheirSizeWithLetters)
{
    const Bitmap bitmap(TitleBitmap(GetParam().Name));
    ASSERT_FALSE(bitmap.IsNull());
    EXPECT_TRUE(bitmap.IsMonochrome());
    EXPECT_EQ(bitmap.Width(), GetParam().Width);
    EXPECT_EQ(bitmap.Height(), GetParam().Height);
    // For the 200 by 52 picture the count must lie between 520 and 5200, both excluded.
    int letters = 0;
    const QImage& image = bitmap.Image();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            letters += qGray(image.pixel(x, y)) > 127 ? 1 : 0;
    // The letters are the white pixels and cover a fair part of the picture, not all of it.
    EXPECT_GT(letters, image.width() * image.height() / 20);
    EXPECT_LT(letters, image.width() * image.height() / 2);
}

INSTANTIATE_TEST_SUITE_P(Installer, TitleBitmaps,
                         testing::Values(TitleCase{"TITLE1", 200, 52}, TitleCase{"TITLE2", 320, 20}),
                         [](const testing::TestParamInfo<TitleCase>& info) { return std::string(info.param.Name); });

TEST(TitleBitmaps, OtherNamesHaveNone)
{
    EXPECT_TRUE(TitleBitmap("TITLE3").isNull());
}

// Counts exact yellow only, so the image must be opaque, as Shot makes it. QRect's bottom and
// right are the last row and column inside, hence the inclusive loops.
int YellowPixels(const QImage& image, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixel(x, y) == qRgb(255, 255, 0) ? 1 : 0;
    return count;
}

class InstallerWindowTest : public testing::Test {
protected:
    // The fixed size keeps the title positions valid, and grab draws the window even while it is
    // hidden.
    QImage Shot()
    {
        Window.resize(640, 480);
        return Window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // State and Starts stand before Window because its constructor receives the one and a callback
    // that changes the other.
    InstallState State;
    int Starts = 0;
    InstallerWindow Window{State, [this](InstallerWindow&) { ++Starts; }};
};

// Each step comes a period after the one before: the first title, the second, then
// the run, once, after which the window closes.
TEST_F(InstallerWindowTest, TheTitlesAppearOneAfterTheOtherThenTheRunStarts)
{
    // Started before the set-up runs, so the measured time can't fall short of the timer's own.
    QElapsedTimer clock;
    clock.start();
    QCoreApplication::processEvents(); // the set-up
    const QRect title1(20, 20, 200, 52);
    const QRect title2(25, 72, 320, 20);
    QImage shot = Shot();
    EXPECT_EQ(shot.pixel(5, 5), qRgb(0, 0, 128)) << "dark blue backdrop";
    EXPECT_EQ(YellowPixels(shot, title1), 0);

    // Upper limit for each wait, though a step is due after one period. The lower limits allow for
    // early timers: after(2) is 1.8 periods.
    const int wait = 3 * TitleTimerPeriod;
    // The toolkit's timers may fire up to a twentieth of their period early.
    const auto after = [](int periods) { return periods * TitleTimerPeriod * 9 / 10; };
    // Keeps the picture that passed, so the checks below see that same moment.
    ASSERT_TRUE(QTest::qWaitFor([&] { return YellowPixels(shot = Shot(), title1) > 200; }, wait));
    EXPECT_GE(clock.elapsed(), after(1));
    EXPECT_EQ(YellowPixels(shot, title2), 0);
    EXPECT_EQ(shot.pixel(20, 20), qRgb(0, 0, 128)) << "clear bits are dark blue";
    EXPECT_EQ(Starts, 0);

    ASSERT_TRUE(QTest::qWaitFor([&] { return YellowPixels(Shot(), title2) > 100; }, wait));
    EXPECT_GE(clock.elapsed(), after(2));
    EXPECT_EQ(Starts, 0);

    // Shown only now; a window never shown would pass the closing check at once.
    Window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Starts == 1; }, wait));
    EXPECT_GE(clock.elapsed(), after(3));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Window.isVisible(); }, wait));
    EXPECT_EQ(Starts, 1);
}

TEST(PlaceDialog, CentresBelowTheTitles)
{
    QWidget dialog;
    dialog.resize(300, 200);
    PlaceDialog(dialog);
    const QSize screen = dialog.screen()->size();
    EXPECT_EQ(dialog.x(), (screen.width() - dialog.frameGeometry().width()) / 2);
    // 92 is the lower edge of the second title, 72 + 20. On a screen 1080 high, a frame of 200
    // goes to 486, leaving 394 above it up to the titles and 394 below.
    EXPECT_EQ(dialog.y(), (screen.height() - dialog.frameGeometry().height() + 92) / 2);
}

} // namespace
