// The interpretation in the real main window: a double click opens it for the
// day under the mouse, it follows the selected day, and it closes when the last
// person is gone.

#include "app/chartsettings.h"
#include "chart/mainwindow.h"
#include "chart/mainwindowhooks.h"
#include "interpretation/interpretationhooks.h"
#include "interpretation/interpretationtextbox.h"
#include "interpretation/interpretationwindow.h"
#include "platform/help/winhelp.h"
#include "platform/systemclock.h"
#include "tests/support/tempfolder.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The settings, the hooks and the local date are global and outlive a test, so each test starts by
// resetting them and puts them back at the end.
class InterpretationHooksTest : public testing::Test {
protected:
    InterpretationHooksTest()
    {
        TheSettings() = ChartSettings{};
        // The fresh settings have dropped the wave table, so it is built again before the window
        // can paint.
        BuildWaveTable(TheSettings().WaveTable);
        TheSettings().MessageFilePath = ONDULOR_MESSAGE_FILE;
        TheSettings().Persons[0] = PersonRecord{"Ada", DayNumberOf(1980, 1, 1), ""};
        TheSettings().PersonCount = 1;
        SetLocalDateForTesting(LocalDate{2000, 2, 29});
        SetWinHelpListenerForTesting([](const WinHelpCall&) {});
        TheMainWindowHooks() = MainWindowHooks{};
        // The hooks are emptied first, so the interpretation's own are the ones in place when the
        // window is made.
        InstallInterpretationHooks();

        Window = std::make_unique<MainWindow>("Ondulor");
        Window->resize(640, 480);
        Window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        Window->repaint();
        QCoreApplication::processEvents();
        Window->activateWindow();
        Window->setFocus();
    }
    ~InterpretationHooksTest() override
    {
        // The window goes first, while the hooks and settings it works with are still in place.
        Window.reset();
        QCoreApplication::processEvents();
        TheMainWindowHooks() = MainWindowHooks{};
        SetWinHelpListenerForTesting({});
        SetLocalDateForTesting(std::nullopt);
        TheSettings() = ChartSettings{};
    }

    // Reads the text through the global settings; "<closed>" stands for no window, so a failed
    // comparison prints something readable.
    static std::string Shown()
    {
        InterpretationWindow* window = TheSettings().Interpretation;
        return window != nullptr ? window->findChild<InterpretationTextBox*>()->toPlainText().toStdString() : "<closed>";
    }

    TempWindowsDirectory Folder;
    std::unique_ptr<MainWindow> Window;
};

TEST_F(InterpretationHooksTest, FollowsTheSelectedDayAndCloses)
{
    EXPECT_EQ(Shown(), "<closed>");
    // Column 12 of 31 days in 640 pixels: the selected day is 7 columns in.
    QTest::mouseDClick(Window.get(), Qt::LeftButton, {}, QPoint(12 * 165 / 8 + 3, 200));
    ASSERT_NE(TheSettings().Interpretation, nullptr);
    EXPECT_EQ(TheSettings().Interpretation->windowTitle().toStdString(), "Ondulor: Ada");
    // The click is at pixel 250, in column 12. That is 12 - 7 = 5 days after 29 February 2000,
    // hence 5 March.
    EXPECT_NE(Shown().find("5 March 2000"), std::string::npos) << Shown();

    Window->activateWindow();
    Window->setFocus();
    QTest::keyClick(Window.get(), Qt::Key_Right);
    EXPECT_NE(Shown().find("6 March 2000"), std::string::npos) << Shown();

    // Changing the count alone notifies nobody; ShowSelectedPerson is what makes the window look
    // at it.
    TheSettings().PersonCount = 0;
    Window->ShowSelectedPerson(MainWindow::Repaint::Yes);
    QCoreApplication::processEvents();
    EXPECT_EQ(TheSettings().Interpretation, nullptr);
}

} // namespace
