// The main window with the program's own actions: its buttons and system menu
// open the real dialogs, and a double click opens the interpretation, which
// follows the selected day and closes when the last person is gone.

#include "program/chartactions.h"

#include "chart/mainwindow.h"
#include "chart/toolbutton.h"
#include "dialogs/aboutdialog.h"
#include "dialogs/peopledialog.h"
#include "dialogs/viewdialog.h"
#include "interpretation/interpretationtextbox.h"
#include "interpretation/interpretationwindow.h"
#include "platform/help/winhelp.h"
#include "tests/dialogs/dialogsfixture.h"

#include <QApplication>
#include <QTimer>

#include <string>

namespace {

class ChartActionsTest : public DialogsFixture {
protected:
    ChartActionsTest() { Settings.MessageFilePath = ONDULOR_MESSAGE_FILE; }
    ~ChartActionsTest() override
    {
        // The window goes before the actions it was built with.
        Window.reset();
        QCoreApplication::processEvents();
    }

    // The interpretation window on the screen, none when there is none.
    static const InterpretationWindow* ShownWindow()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (const auto* window = qobject_cast<const InterpretationWindow*>(widget); window != nullptr && window->isVisible())
                return window;
        }
        return nullptr;
    }
    static std::string Shown()
    {
        const InterpretationWindow* window = ShownWindow();
        return window != nullptr ? window->findChild<InterpretationTextBox*>()->toPlainText().toStdString() : "<closed>";
    }

    ChartActions ProgramActions{Settings};
    WinHelpListener HelpCalls{[](const WinHelpCall&) {}};
};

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

TEST_F(ChartActionsTest, TheMainWindowOpensEachDialog)
{
    MainWindow& window = OpenMainWindow(ProgramActions);
    bool people = false;
    CancelWhenShown<PeopleDialog>(people);
    window.ToolButtonCommand(PeopleButtonId);
    EXPECT_TRUE(people);
    EXPECT_EQ(Settings.HelpContext, MainHelpContext);

    bool view = false;
    CancelWhenShown<ViewDialog>(view);
    window.ToolButtonCommand(ViewButtonId);
    EXPECT_TRUE(view);

    bool about = false;
    CancelWhenShown<AboutDialog>(about);
    window.SystemCommand(AboutCommand);
    EXPECT_TRUE(about);
}

TEST_F(ChartActionsTest, TheInterpretationFollowsTheSelectedDayAndCloses)
{
    Clock.Set(LocalDate{2000, 2, 29});
    AddPerson("Ada", DayNumberOf(1980, 1, 1));
    OpenMainWindow(ProgramActions);
    Window->activateWindow();
    Window->setFocus();
    EXPECT_EQ(Shown(), "<closed>");
    // Column 12 of 31 days in 640 pixels: the selected day is 7 columns in.
    QTest::mouseDClick(Window.get(), Qt::LeftButton, {}, QPoint(12 * 165 / 8 + 3, 200));
    ASSERT_TRUE(ProgramActions.InterpretationOpen());
    ASSERT_NE(ShownWindow(), nullptr);
    EXPECT_EQ(ShownWindow()->windowTitle().toStdString(), "Ondulor: Ada");
    EXPECT_NE(Shown().find("5 March 2000"), std::string::npos) << Shown();

    Window->activateWindow();
    Window->setFocus();
    QTest::keyClick(Window.get(), Qt::Key_Right);
    EXPECT_NE(Shown().find("6 March 2000"), std::string::npos) << Shown();

    Settings.PersonCount = 0;
    Window->ShowSelectedPerson(MainWindow::Repaint::Yes);
    QCoreApplication::processEvents();
    EXPECT_FALSE(ProgramActions.InterpretationOpen());
    EXPECT_EQ(ShownWindow(), nullptr);
}

} // namespace
