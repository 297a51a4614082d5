// The About box and the hooks that open the dialogs from the main window.

#include "dialogs/aboutdialog.h"

#include "chart/toolbutton.h"
#include "dialogs/dialoghooks.h"
#include "dialogs/peopledialog.h"
#include "dialogs/viewdialog.h"
#include "platform/gdi/realisedfont.h"
#include "tests/dialogs/dialogsfixture.h"

#include <QApplication>
#include <QImage>
#include <QTimer>

namespace {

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
    InstallDialogHooks();
    AboutDialog about(nullptr);
    ASSERT_TRUE(about.Create());
    about.show();
    EXPECT_EQ(about.GetDlgItemText(AboutDialog::VersionText, 80), "Version 1.2 Release 1.1");
    EXPECT_EQ(about.GetDlgItemText(AboutDialog::TitleText, 80), "Ondulor: the biorhythm program");
    const int system = RealiseFont(Font{}, about.logicalDpiX(), about.logicalDpiY())->Metrics.tmHeight;
    const QFont realised =
        RealiseFont(CreateFontIndirect(TitleFontDescription(system)), about.logicalDpiX(), about.logicalDpiY())->Face;
    const QFont shown = about.GetDlgItem(AboutDialog::TitleText)->font();
    EXPECT_EQ(shown.family(), realised.family());
    EXPECT_EQ(shown.pixelSize(), realised.pixelSize());
    EXPECT_GT(shown.pixelSize(), about.font().pixelSize());
    // The icon is painted at (14, 8): its pixels differ from the dialog's background there.
    const QImage picture = about.grab().toImage();
    const QRgb background = picture.pixel(about.width() - 3, about.height() - 3);
    int painted = 0;
    for (int y = 8; y < 40; ++y)
        for (int x = 14; x < 46; ++x)
            painted += picture.pixel(x, y) != background ? 1 : 0;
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

// Closes the first visible dialog of type T with Cancel once the event loop runs.
template <typename T>
void CancelWhenShown(bool& seen)
{
    QTimer::singleShot(0, [&seen] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = dynamic_cast<T*>(widget); dialog != nullptr && dialog->isVisible()) {
                seen = true;
                QTest::keyClick(dialog, Qt::Key_Escape);
            }
        }
    });
}

TEST_F(AboutDialogTest, TheMainWindowOpensEachDialogThroughTheHooks)
{
    InstallDialogHooks();
    MainWindow& window = OpenMainWindow();
    bool people = false;
    CancelWhenShown<PeopleDialog>(people);
    window.ToolButtonCommand(PeopleButtonId);
    EXPECT_TRUE(people);
    EXPECT_EQ(TheSettings().HelpContext, MainHelpContext);

    bool view = false;
    CancelWhenShown<ViewDialog>(view);
    window.ToolButtonCommand(ViewButtonId);
    EXPECT_TRUE(view);

    bool about = false;
    CancelWhenShown<AboutDialog>(about);
    window.SystemCommand(AboutCommand);
    EXPECT_TRUE(about);
}

} // namespace
