// The About box: its version, its title in its own font, its icon, its keys.

#include "dialogs/aboutdialog.h"

#include "platform/dialog/dialogbuilder.h"
#include "platform/gdi/realisedfont.h"
#include "resources/resourceimages.h"
#include "tests/dialogs/dialogsfixture.h"

#include <QImage>

namespace {

// Integer arithmetic drops the half pixel for odd heights: 13 * 3 / 2 gives 19 and 21 * 3 / 2
// gives 31, while 16 gives exactly 24.
TEST(TitleFont, IsHalfAsHighAgainAsTheSystemFontInArial)
{
    for (const int height : {16, 13, 21}) {
        const LogFont title = TitleFontDescription(height);
        EXPECT_EQ(title.Height, height * 3 / 2) << height;
        EXPECT_EQ(title.PitchAndFamily, DEFAULT_PITCH | FF_SWISS);
        EXPECT_EQ(title.FaceName, "Arial");
        EXPECT_EQ(title.Weight, FW_DONTCARE);
        EXPECT_FALSE(title.Italic || title.Underline || title.StrikeOut);
    }
}

class AboutDialogTest : public DialogsFixture {};

TEST_F(AboutDialogTest, ShowsTheVersionTheTitleInItsFontAndTheIcon)
{
    SetDialogIconSource(ResourceIcon);
    AboutDialog about(nullptr);
    ASSERT_TRUE(about.Create());
    about.show();
    EXPECT_EQ(about.GetDlgItemText(AboutDialog::VersionText, 80), "Version 1.2 Release 1.1");
    EXPECT_EQ(about.GetDlgItemText(AboutDialog::TitleText, 80), "Ondulor: the biorhythm program");
    // The system font's height is measured at the dialog's own DPI and fed to
    // TitleFontDescription, so the expected title size follows the screen the test runs on.
    const int system = RealiseFont(Font{}, about.logicalDpiX(), about.logicalDpiY())->Metrics.tmHeight;
    const QFont realised =
        RealiseFont(CreateFontIndirect(TitleFontDescription(system)), about.logicalDpiX(), about.logicalDpiY())->Face;
    // The expected face went through RealiseFont as well, so the family and pixel size compared
    // are those of the font actually found on the machine, not the requested name.
    const QFont shown = about.GetDlgItem(AboutDialog::TitleText)->font();
    EXPECT_EQ(shown.family(), realised.family());
    EXPECT_EQ(shown.pixelSize(), realised.pixelSize());
    EXPECT_GT(shown.pixelSize(), about.font().pixelSize());
    // The icon is painted at (14, 8): its pixels differ from the dialog's background there.
    const QImage picture = about.grab().toImage();
    // A pixel three in from the bottom right corner stands for the plain background.
    const QRgb background = picture.pixel(about.width() - 3, about.height() - 3);
    int painted = 0;
    for (int y = 8; y < 40; ++y)
        for (int x = 14; x < 46; ++x)
            painted += picture.pixel(x, y) != background ? 1 : 0;
    // The square scanned is 32 by 32, or 1024 pixels; more than 200 of them must differ, which
    // leaves room for transparent parts of the icon.
    EXPECT_GT(painted, 200);
    QTest::mouseClick(about.GetDlgItem(IDOK), Qt::LeftButton);
    EXPECT_TRUE(about.IsEnded());
    EXPECT_EQ(about.result(), IDOK);
}

TEST_F(AboutDialogTest, EscapeClosesIt)
{
    AboutDialog about(nullptr);
    ASSERT_TRUE(about.Create());
    about.show();
    QTest::keyClick(&about, Qt::Key_Escape);
    EXPECT_TRUE(about.IsEnded());
}

} // namespace
