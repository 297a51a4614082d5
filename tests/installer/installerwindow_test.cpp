/*
 * Checks the title pictures, the timed opening of the installer's window and the placing of its
 * dialogs. The window test sends the timer messages itself and compares screen shots after each,
 * so it never waits for the real period.
 */
#include "installer/installerwindow.h"

#include "installer/placedialog.h"
#include "installer/titlebitmaps.h"
#include "platform/gdi/bitmap.h"
#include "platform/window/windowmessage.h"

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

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
    int letters = 0;
    const QImage& image = bitmap.Image();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            letters += qGray(image.pixel(x, y)) > 127 ? 1 : 0;
    // The letters are the white pixels and cover a fair part of the picture, not all of it.
    EXPECT_GT(letters, image.width() * image.height() / 20);
    // For the 200 by 52 title, with 10400 pixels, the count must lie between 520 and 5200.
    EXPECT_LT(letters, image.width() * image.height() / 2);
}

INSTANTIATE_TEST_SUITE_P(Installer, TitleBitmaps,
                         testing::Values(TitleCase{"TITLE1", 200, 52}, TitleCase{"TITLE2", 320, 20}),
                         [](const testing::TestParamInfo<TitleCase>& info) { return std::string(info.param.Name); });

TEST(TitleBitmaps, OtherNamesHaveNone)
{
    EXPECT_TRUE(TitleBitmap("TITLE3").isNull());
}

// Counts pure yellow only. QRect's bottom and right are inclusive, hence the <= in both loops.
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
    // SendMessage handles the tick before it returns, so a shot taken next already shows its
    // effect.
    void Tick() { SendMessage(&Window, WM_TIMER, TitleTimer, 0); }
    QImage Shot()
    {
        // Makes the window large enough for both title areas; pixels outside the picture could not
        // be read.
        Window.resize(640, 480);
        return Window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // State and Starts come before Window, whose initializer uses them.
    InstallState State;
    int Starts = 0;
    InstallerWindow Window{State, [this](InstallerWindow&) { ++Starts; }};
};

TEST_F(InstallerWindowTest, TheTitlesAppearOneAfterTheOtherThenTheRunStarts)
{
    QCoreApplication::processEvents(); // the set-up
    EXPECT_TRUE(TimerRunning(&Window, TitleTimer));
    EXPECT_EQ(TimerPeriod(&Window, TitleTimer), 2000);

    const QRect title1(20, 20, 200, 52);
    const QRect title2(25, 72, 320, 20);
    QImage shot = Shot();
    EXPECT_EQ(shot.pixel(5, 5), qRgb(0, 0, 128)) << "dark blue backdrop";
    EXPECT_EQ(YellowPixels(shot, title1), 0);

    Tick();
    shot = Shot();
    EXPECT_GT(YellowPixels(shot, title1), 200);
    EXPECT_EQ(YellowPixels(shot, title2), 0);
    EXPECT_EQ(shot.pixel(20, 20), qRgb(0, 0, 128)) << "clear bits are dark blue";

    Tick();
    EXPECT_GT(YellowPixels(Shot(), title2), 100);
    EXPECT_EQ(Starts, 0);

    // The third tick shows nothing new: it stops the timer, and the run begins once the waiting
    // events are handled.
    Tick();
    EXPECT_FALSE(TimerRunning(&Window, TitleTimer));
    QCoreApplication::processEvents();
    EXPECT_EQ(Starts, 1);
    // A second StartMessage does not start a second run.
    SendMessage(&Window, StartMessage, 0, 0);
    EXPECT_EQ(Starts, 1);
}

TEST(PlaceDialog, CentresBelowTheTitles)
{
    QWidget dialog;
    dialog.resize(300, 200);
    PlaceDialog(dialog);
    const QSize screen = dialog.screen()->size();
    EXPECT_EQ(dialog.x(), (screen.width() - dialog.frameGeometry().width()) / 2);
    // Half of the 92 moves the dialog down: with a screen 1080 high and a frame of 200 it lies at
    // 486 instead of 440.
    EXPECT_EQ(dialog.y(), (screen.height() - dialog.frameGeometry().height() + 92) / 2);
}

} // namespace
