// The main window driven through the toolkit: caption, navigation by keys, scroll
// bar and mouse, the tool buttons and their keys, help routing, the window state
// with the minimized display's timer, and the legend's focus.

#include "chart/legendlayout.h"
#include "chart/legendwindow.h"
#include "chart/mainwindow.h"
#include "chart/toolbutton.h"
#include "platform/help/winhelp.h"
#include "platform/window/scrollbar.h"
#include "platform/window/systemmenu.h"
#include "platform/window/systemmetrics.h"
#include "platform/window/windowmessage.h"
#include "resources/resourceimages.h"
#include "tests/chart/mainwindowfixture.h"

#include <QElapsedTimer>
#include <QApplication>
#include <QDialog>
#include <QIcon>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <limits>
#include <memory>
#include <vector>

namespace {

// These tests drive the main window with synthetic keys, clicks, wheel turns and scroll bar
// actions, then compare its position, the settings, the recorded help calls or the saved
// Ondulor.ini with expected values. A test stores its people and any special date or window state
// first, because Open builds the window from them; functions put in Actions stand in for the
// dialogs and record that they ran. Help requests reach a listener that appends them to Help,
// which tests clear just before the step they measure. Tests that run through several cases on a
// fresh window reset Window after each one, so no scroll position or leftover input carries over.
class MainWindowTest : public MainWindowFixture {
protected:
    // The listener captures this and writes into Help, so it must not outlive the fixture. It is
    // installed before any window opens, because opening can already request help.
    MainWindowTest()
    {
        SetWinHelpListenerForTesting([this](const WinHelpCall& call) { Help.push_back(call); });
        TheSettings().HelpFilePath = "/opt/Ondulor/Ondulor.hlp";
    }
    // The order matters: destroying the window sends a last help call, HELP_QUIT, which the
    // listener still stores in Help. Left to the base class, the window would go after Help had
    // been destroyed, and the call would write into a dead vector.
    ~MainWindowTest() override
    {
        Window.reset();
        SetWinHelpListenerForTesting({});
    }


    // Hands the key straight to the window widget, whichever widget has the focus. Tests that need
    // the delivery through the native window use windowHandle() instead.
    void Key(Qt::Key key) { QTest::keyClick(Window.get(), key); }

    // The control-menu button at the window's top left corner.
    ControlMenuButton& ControlMenu() const { return *Window->findChild<ControlMenuButton*>(); }

    // Read from the window at each call, so a value needed from before an action must be copied
    // first.
    DayNumber Selected() const { return Window->Position().SelectedDay; }
    DayNumber First() const { return Window->Position().FirstDay; }

    // Holds the calls in the order they were made. Tests assert the size before indexing, which
    // also catches a request that was sent twice.
    std::vector<WinHelpCall> Help;
};

// The day the expected positions count from. Being a leap day, it has no counterpart in 1999 or
// 2001, so the Page Up and Page Down cases show what becomes of a missing date.
const DayNumber Today = DayNumberOf(2000, 2, 29);

TEST_F(MainWindowTest, CaptionNamesTheShownPerson)
{
    AddPerson("Ada", DayNumberOf(1980, 1, 1));
    Open();
    EXPECT_EQ(Window->windowTitle().toStdString(), "Ondulor: Ada");
    EXPECT_EQ(Window->PersonName(), "Ada");
    EXPECT_EQ(Window->Position().BirthDate, DayNumberOf(1980, 1, 1));
    // With a person stored, opening requests no help; the next test shows that an empty list does.
    EXPECT_TRUE(Help.empty());
}

// With nobody stored the caption has no name, and opening itself requests topic 800 and sets
// HelpUsed.
TEST_F(MainWindowTest, FirstStartWithNoPeople)
{
    Open();
    EXPECT_EQ(Window->windowTitle().toStdString(), "Ondulor");
    ASSERT_EQ(Help.size(), 1u);
    EXPECT_EQ(Help[0].Command, HELP_CONTEXT);
    EXPECT_EQ(Help[0].Data, 800u);
    EXPECT_EQ(Help[0].HelpFile, "/opt/Ondulor/Ondulor.hlp");
    EXPECT_TRUE(TheSettings().HelpUsed);

    // Scrolling and the Print button do nothing.
    bool printed = false;
    // The function returns 1, the answer that lets a print job go ahead, so a dialog that did run
    // would be noticed here.
    Actions.PrintDialog = [&](MainWindow&) { printed = true; return 1; };
    const DayNumber before = Selected();
    Key(Qt::Key_Right);
    Key(Qt::Key_R);
    EXPECT_EQ(Selected(), before);
    EXPECT_FALSE(printed);
    // 10 is the context in force while no dialog runs; the refused Print key must leave it as it
    // was.
    EXPECT_EQ(TheSettings().HelpContext, 10);
}

TEST_F(MainWindowTest, KeysMoveTheSelectedDay)
{
    AddPerson("Ada", DayNumberOf(1980, 1, 1));
    struct Case {
        const char* What;
        std::vector<Qt::Key> Keys;
        DayNumber Expected;
    };
    // 31 days are in view, so Up and Down move by 31. A year from 29 February 2000 lands on a date
    // that does not exist and rolls on to 1 March. The Home case first goes to 2 March 2000, then
    // 2 March 2001, so it has a real distance to come back.
    const std::vector<Case> cases = {
        {"Right", {Qt::Key_Right}, Today + 1},
        {"Left", {Qt::Key_Left}, Today - 1},
        {"Down: a view forward", {Qt::Key_Down}, Today + 31},
        {"Up: a view back", {Qt::Key_Up}, Today - 31},
        {"Page Up from 29 February 2000", {Qt::Key_PageUp}, DayNumberOf(1999, 3, 1)},
        {"Page Down from 29 February 2000", {Qt::Key_PageDown}, DayNumberOf(2001, 3, 1)},
        {"End does nothing", {Qt::Key_End}, Today},
        {"Home goes to today", {Qt::Key_Right, Qt::Key_Right, Qt::Key_PageDown, Qt::Key_Home}, Today},
    };
    for (const Case& c : cases) {
        Open();
        for (Qt::Key key : c.Keys)
            Key(key);
        // A quarter of the view stays before the selected day: 31 / 4 = 7 in whole days.
        EXPECT_EQ(Selected(), c.Expected) << c.What;
        // With 31 days in view the selected day stands in column 7.
        EXPECT_EQ(First(), Selected() - 7) << c.What;
        // The scroll position counts days from the birth to the first day shown, capped at 29200,
        // which is 80 * 365. For this person, 29 February 2000 is day 7364 and the first day shown
        // is 7357, well below the cap.
        EXPECT_EQ(Window->HorizontalScrollBar().GetScrollPos(), std::min(First() - DayNumberOf(1980, 1, 1), 29200))
            << c.What;
        Window.reset();
    }
}

// The birth date is the lower limit for both the first day shown and the selected day. Today - 7
// would lie before a birth at Today - 3, so the view starts at the birth and today stands in
// column 3. Up would go 31 days back and is cut to the birth, where Left then has no effect.
TEST_F(MainWindowTest, ScrollingStopsAtTheBirthDate)
{
    const DayNumber birth = Today - 3;
    AddPerson("Newborn", birth);
    Open();
    EXPECT_EQ(First(), birth); // a quarter of the view back would be before the birth
    Key(Qt::Key_Up);
    EXPECT_EQ(Selected(), birth);
    EXPECT_EQ(First(), birth);
    Key(Qt::Key_Left);
    EXPECT_EQ(Selected(), birth);
    EXPECT_EQ(Window->HorizontalScrollBar().GetScrollPos(), 0);
}

// The upper limit is 31 December 2800. Down from 20 December would reach 20 January 2801 and is
// cut to the limit; Right and Page Down then leave it there. The date is set before Open because
// the chart starts on today.
TEST_F(MainWindowTest, ScrollingStopsAtTheLastDayOf2800)
{
    SetLocalDateForTesting(LocalDate{2800, 12, 20});
    AddPerson("Future", DayNumberOf(2790, 1, 1));
    Open();
    Key(Qt::Key_Down);
    EXPECT_EQ(Selected(), DayNumberOf(2800, 12, 31));
    Key(Qt::Key_Right);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(Selected(), DayNumberOf(2800, 12, 31));
}

TEST_F(MainWindowTest, ThumbOfAnOldPersonStaysAtEightyYearsAndTracksByDays)
{
    AddPerson("Elder", DayNumberOf(1915, 1, 1));
    Open();
    ScrollBar& bar = Window->HorizontalScrollBar();
    // The first day shown is 31098 days after this birth, beyond the stop of 29200, so the thumb
    // rests on the stop while the chart is further on. The maximum lies 3285 above the stop, which
    // leaves room to drag forward.
    EXPECT_EQ(bar.GetScrollPos(), 29200);
    EXPECT_EQ(bar.maximum(), 32485);
    bar.setSliderDown(true);
    // The pointer went from the stop at 29200 to 29300, so the chart moves 100 days, yet the thumb
    // is put back on the stop.
    bar.setSliderPosition(29300);
    EXPECT_EQ(Selected(), Today + 100);
    EXPECT_EQ(bar.GetScrollPos(), 29200);
    // The thumb stays at its stop, and each further step of the same drag moves
    // the chart only as far as the pointer went since the last one.
    bar.setSliderPosition(29400);
    // Measured from the last pointer position the step is 29400 - 29300 = 100, giving 200 in all.
    // Measured from the thumb, back at 29200, it would be 200 and give 300. The next step, to
    // 29250, is -150 and leaves 50.
    EXPECT_EQ(Selected(), Today + 200);
    bar.setSliderPosition(29250);
    EXPECT_EQ(Selected(), Today + 50);
    // Letting go must not move the chart again, and both the scroll position and the slider end on
    // the stop.
    bar.setSliderDown(false);
    EXPECT_EQ(Selected(), Today + 50);
    EXPECT_EQ(bar.GetScrollPos(), 29200);
    EXPECT_EQ(bar.sliderPosition(), 29200);

    // A new drag starts from where the last one left the chart.
    bar.setSliderDown(true);
    bar.setSliderPosition(29210);
    bar.setSliderPosition(29220);
    bar.setSliderDown(false);
    // Two steps of 10 are added to the 50 days left by the first drag. If the old pointer position
    // of 29250 were still remembered, the first step to 29210 would count as -40.
    EXPECT_EQ(Selected(), Today + 70);
}

// Birth dates from a hand-edited file, far outside the calendar, never take the
// chart's days out of it: no day count overflows, and Page Up in the year 1
// does not wrap round to 2800.
TEST_F(MainWindowTest, BirthDatesOutsideTheCalendarKeepTheChartInIt)
{
    struct Case {
        const char* What;
        DayNumber Stored;
        DayNumber Shown;
    };
    // A stored birth date is held between day 1 and LastChartDay before the chart uses it. The
    // extreme values matter most, since adding or subtracting even a few days from them unclamped
    // would overflow.
    const std::vector<Case> cases = {
        {"the largest day number", std::numeric_limits<DayNumber>::max(), LastChartDay},
        {"the day after 2800", LastChartDay + 1, LastChartDay},
        {"no date at all", 0, 1},
        {"a negative day", -5, 1},
        {"the smallest day number", std::numeric_limits<DayNumber>::min(), 1},
    };
    for (const Case& c : cases) {
        // Empties the list, so that the person added in this round is the one shown and not the
        // one from the round before.
        TheSettings().PersonCount = 0;
        AddPerson("Odd", c.Stored);
        Open();
        EXPECT_EQ(Window->Position().BirthDate, c.Shown) << c.What;
        const auto inCalendar = [&] {
            EXPECT_GE(First(), 1) << c.What;
            EXPECT_LE(First(), LastChartDay) << c.What;
            EXPECT_GE(Selected(), 1) << c.What;
            EXPECT_LE(Selected(), LastChartDay) << c.What;
        };
        inCalendar();
        // The keys go forward first and back last, so both ends of the calendar are pressed
        // against in one run.
        for (Qt::Key key : {Qt::Key_PageDown, Qt::Key_Down, Qt::Key_Right, Qt::Key_Home, Qt::Key_PageUp, Qt::Key_Up})
            Key(key);
        inCalendar();
        Window->GoToDay(1);
        Key(Qt::Key_PageUp);
        // The lower limit is the clamped birth, not simply day 1: with a birth after 2800 the
        // chart stays on LastChartDay even after GoToDay(1), while the births before the calendar
        // leave it on day 1.
        EXPECT_EQ(Selected(), c.Shown) << c.What << ": Page Up in the year 1";
        // repaint() paints at once instead of queueing, so drawing with the odd birth date is
        // exercised before the window goes away.
        Window->repaint();
        Window.reset();
    }
}

// Each notch of the wheel over the chart is a click on an arrow of the scroll bar.
TEST_F(MainWindowTest, WheelMovesTheChartByDays)
{
    AddPerson("Ada", DayNumberOf(1980, 1, 1));
    struct Case {
        const char* What;
        std::vector<QPoint> Turns; // angle deltas, in eighths of a degree
        DayNumber Expected;
    };
    // A notch is 120 units, or 15 degrees, and moves one day; -360 therefore moves three days on.
    // Smaller turns add up until they make a whole notch, so 60 and 60 move one day and a lone -60
    // moves nothing. Each case has its own window, which keeps a leftover half notch out of the
    // next one.
    const std::vector<Case> cases = {
        {"one notch away: a day back", {QPoint(0, 120)}, Today - 1},
        {"one notch towards: a day on", {QPoint(0, -120)}, Today + 1},
        {"three notches at once", {QPoint(0, -360)}, Today + 3},
        {"two half notches make one", {QPoint(0, 60), QPoint(0, 60)}, Today - 1},
        {"half a notch is nothing yet", {QPoint(0, -60)}, Today},
        {"a sideways wheel pushed right", {QPoint(-120, 0)}, Today + 1},
    };
    for (const Case& c : cases) {
        Open();
        const QPointF at(200, 200);
        for (const QPoint& turn : c.Turns) {
            // Built as a plain mouse wheel sends it: an angle but no pixel distance, no scroll
            // phase and no buttons. The point (200, 200) lies in the curve area, below the tool
            // bar.
            QWheelEvent wheel(at, Window->mapToGlobal(at), QPoint(), turn, Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(Window.get(), &wheel);
        }
        EXPECT_EQ(Selected(), c.Expected) << c.What;
        EXPECT_EQ(Window->HorizontalScrollBar().GetScrollPos(), First() - DayNumberOf(1980, 1, 1)) << c.What;
        Window.reset();
    }
}

// Arrow clicks and page clicks arrive as slider actions: an arrow moves one day and a page the 31
// days in view. The slider must then agree with the chart, counted in days from the birth.
TEST_F(MainWindowTest, ScrollBarArrowsAndPagesMoveTheSelection)
{
    AddPerson("Ada", DayNumberOf(1980, 1, 1));
    Open();
    ScrollBar& bar = Window->HorizontalScrollBar();
    bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(Selected(), Today + 1);
    bar.triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(Selected(), Today + 1 - 31);
    EXPECT_EQ(bar.sliderPosition(), First() - DayNumberOf(1980, 1, 1));
}

TEST_F(MainWindowTest, ClicksSelectOnlyInsideTheChart)
{
    AddPerson("Ada", DayNumberOf(1980, 1, 1));
    Open();
    const ChartLayout& layout = Window->Layout();
    // Column widths are kept in eighths of a pixel: 640 * 8 / 31 = 165, or 20.625 pixels a day.
    // Column 10 thus starts at 10 * 165 / 8 = 206, and the 3 added to the click positions keeps
    // them clear of the column's edge.
    ASSERT_EQ(layout.DayWidthEighths, 640 * 8 / 31);
    const Rect client = Window->ClientRect();
    struct Case {
        const char* What;
        QPoint At;
        int Column; // -1 when nothing is selected
    };
    // The top of the month row, the lowest row of the client area. Two pixels above it is the
    // day-of-month row, which selects; two below is the month row, which does not.
    const int monthRow = client.bottom - layout.MonthRowHeight;
    const std::vector<Case> cases = {
        {"column 10 of the curve area", QPoint(10 * 165 / 8 + 3, 200), 10},
        {"the day-of-month row", QPoint(3 * 165 / 8 + 3, monthRow - 2), 3},
        {"the month row", QPoint(3 * 165 / 8 + 3, monthRow + 2), -1},
        {"the tool bar row", QPoint(400, 20), -1},
        {"the tool bar's last row", QPoint(400, 42), -1},
    };
    for (const Case& c : cases) {
        // Both are read before the click, so the expected day comes from the view that was
        // clicked. The cases share one window: the last three must leave the selection where the
        // click on column 3 put it.
        const DayNumber first = First();
        const DayNumber before = Selected();
        QTest::mouseClick(Window.get(), Qt::LeftButton, {}, c.At);
        EXPECT_EQ(Selected(), c.Column < 0 ? before : first + c.Column) << c.What;
    }
}

TEST_F(MainWindowTest, DoubleClickShowsTheInterpretation)
{
    AddPerson("Ada", DayNumberOf(1980, 1, 1));
    std::vector<DayNumber> shown;
    Actions.Interpretation = [&](MainWindow&, DayNumber d) { shown.push_back(d); };
    Open();
    QTest::mouseDClick(Window.get(), Qt::LeftButton, {}, QPoint(12 * 165 / 8 + 3, 200));
    // Only the last call is checked, so the test does not fix how often the action runs during a
    // double click. The click at x = 250 falls in column 12, which starts at 247.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), First() + 12);
}

TEST_F(MainWindowTest, LetterKeysActAsTheButtons)
{
    AddPerson("Ada", DayNumberOf(1980, 1, 1));
    std::vector<std::pair<std::string, int>> ran; // what ran, with the help context during it
    Actions.PeopleDialog = [&](MainWindow&) { ran.emplace_back("People", TheSettings().HelpContext); };
    Actions.ViewDialog = [&](MainWindow&) { ran.emplace_back("View", TheSettings().HelpContext); };
    // Answering 1 lets the print job follow, so the R key records two entries.
    Actions.PrintDialog = [&](MainWindow&) { ran.emplace_back("Print", TheSettings().HelpContext); return 1; };
    Actions.PrintJob = [&](MainWindow&) { ran.emplace_back("Job", TheSettings().HelpContext); };
    Actions.Interpretation = [&](MainWindow&, DayNumber) { ran.emplace_back("Interpret", TheSettings().HelpContext); };
    struct Case {
        Qt::Key Key;
        std::vector<std::pair<std::string, int>> Expected;
    };
    // The context is set for the length of a dialog: 100 for people, 200 for view, 400 for the
    // print dialog and then 500 for the job. The interpretation runs with the resting 10, though
    // its button's own topic is 300. H runs no action and sends one help request.
    const std::vector<Case> cases = {
        {Qt::Key_P, {{"People", 100}}},
        {Qt::Key_V, {{"View", 200}}},
        {Qt::Key_R, {{"Print", 400}, {"Job", 500}}},
        {Qt::Key_I, {{"Interpret", 10}}},
        {Qt::Key_H, {}},
    };
    Open();
    for (const Case& c : cases) {
        ran.clear();
        Help.clear();
        Key(c.Key);
        EXPECT_EQ(ran, c.Expected) << QTest::toString(c.Key);
        // Each action has to put the context back to 10, or a later help request would show the
        // topic of a dialog that has closed.
        EXPECT_EQ(TheSettings().HelpContext, 10);
        EXPECT_EQ(Help.size(), c.Key == Qt::Key_H ? 1u : 0u);
    }
}

// The dialog's result decides whether the job runs: 1 starts it, as the R key shows, and 2 does
// not. This test goes through the button instead of the key.
TEST_F(MainWindowTest, PrintDialogCancelledRunsNoJob)
{
    AddPerson("Ada", DayNumberOf(1980, 1, 1));
    bool job = false;
    Actions.PrintDialog = [](MainWindow&) { return 2; };
    Actions.PrintJob = [&](MainWindow&) { job = true; };
    Open();
    Window->Button(3).click();
    EXPECT_FALSE(job);
}

TEST_F(MainWindowTest, HelpRouting)
{
    AddPerson("Ada", DayNumberOf(1980, 1, 1));
    Open();
    struct Case {
        const char* What;
        std::function<void()> Act;
        unsigned Command;
        std::uint32_t Data;
    };
    // Two rules meet here. F1, the Help button and a right click in the chart ask for the
    // contents; a right click on a tool button asks for that button's own topic, except that the
    // Help button gives help on using help.
    const std::vector<Case> cases = {
        {"F1 in the main window opens the contents", [&] { Key(Qt::Key_F1); }, HELP_CONTENTS, 0},
        {"right click in the chart", [&] { QTest::mouseClick(Window.get(), Qt::RightButton, {}, QPoint(100, 100)); },
         HELP_CONTENTS, 0},
        {"the Help button", [&] { Window->Button(4).click(); }, HELP_CONTENTS, 0},
        {"right click on the Help button: help on using help",
         [&] { QTest::mouseClick(&Window->Button(4), Qt::RightButton, {}, QPoint(10, 10)); }, HELP_HELPONHELP, 0},
        {"right click on the People button", [&] { QTest::mouseClick(&Window->Button(0), Qt::RightButton, {}, QPoint(10, 10)); },
         HELP_CONTEXT, 100},
        {"right click on the Interpret button", [&] { QTest::mouseClick(&Window->Button(2), Qt::RightButton, {}, QPoint(10, 10)); },
         HELP_CONTEXT, 300},
        {"right click on the Print button", [&] { QTest::mouseClick(&Window->Button(3), Qt::RightButton, {}, QPoint(10, 10)); },
         HELP_CONTEXT, 400},
    };
    for (const Case& c : cases) {
        Help.clear();
        c.Act();
        // Lets a request that was posted, not sent directly, arrive before the calls are counted.
        QCoreApplication::processEvents();
        ASSERT_EQ(Help.size(), 1u) << c.What;
        EXPECT_EQ(Help[0].Command, c.Command) << c.What;
        EXPECT_EQ(Help[0].Data, c.Data) << c.What;
    }
}

// The dialog is a plain QDialog without help code of its own, so the request has to be picked up
// outside it, with the context the People action set, 100.
TEST_F(MainWindowTest, F1AndRightButtonInsideAModalDialogShowItsTopic)
{
    AddPerson("Ada", DayNumberOf(1980, 1, 1));
    struct Case {
        const char* What;
        std::function<void(QDialog&)> Press;
    };
    const std::vector<Case> cases = {
        {"F1", [](QDialog& dialog) { QTest::keyClick(dialog.windowHandle(), Qt::Key_F1); }},
        {"right button",
         [](QDialog& dialog) { QTest::mouseClick(dialog.windowHandle(), Qt::RightButton, {}, QPoint(20, 20)); }},
    };
    for (const Case& c : cases) {
        bool dialogRan = false;
        Actions.PeopleDialog = [&](MainWindow& owner) {
            QDialog dialog(&owner);
            dialog.resize(200, 100);
            // exec() does not return until the dialog closes, so the press is queued beforehand
            // and runs inside the dialog's own event loop. Events are processed before accept(),
            // while the dialog and its help context are still in force.
            QTimer::singleShot(0, &dialog, [&] {
                c.Press(dialog);
                QCoreApplication::processEvents();
                dialogRan = true;
                dialog.accept();
            });
            dialog.exec();
        };
        Open();
        Help.clear();
        Key(Qt::Key_P);
        QCoreApplication::processEvents();
        // Shows that the press took place, so a dialog that was never opened is told apart from
        // one that asked for no help.
        EXPECT_TRUE(dialogRan) << c.What;
        ASSERT_EQ(Help.size(), 1u) << c.What;
        EXPECT_EQ(Help[0].Command, HELP_CONTEXT) << c.What;
        EXPECT_EQ(Help[0].Data, 100u) << c.What;
        Window.reset();
    }
}

TEST_F(MainWindowTest, RightButtonInsideTheSystemMenuShowsTheContents)
{
    AddPerson("Ada", DayNumberOf(1980, 1, 1));
    Open();
    Help.clear();
    QMenu& menu = ControlMenu().Menu();
    // Queued before the menu opens, so that it runs once events are processed with the menu up.
    // The window handle is fetched inside, because a widget gets one only when its native window
    // is created. The menu is closed at the end so that it does not hold up the test.
    QTimer::singleShot(0, &menu, [&] {
        QTest::mouseClick(menu.windowHandle(), Qt::RightButton, {}, QPoint(5, 5));
        QCoreApplication::processEvents();
        menu.close();
    });
    ControlMenu().OpenMenu();
    QCoreApplication::processEvents();
    ASSERT_EQ(Help.size(), 1u);
    EXPECT_EQ(Help[0].Command, HELP_CONTENTS);
}

TEST_F(MainWindowTest, SmallestWindowHoldsTheToolBar)
{
    Open();
    EXPECT_EQ(Window->minimumSize(), QSize(260, 104));
    Window->resize(100, 50);
    EXPECT_EQ(Window->size(), QSize(260, 104));
}

// One window goes through all the sizes, so the button has to be placed again at each resize,
// starting from the smallest size allowed.
TEST_F(MainWindowTest, ControlMenuButtonStaysInsideTheWindowBesideNoToolButton)
{
    Open();
    for (const QSize size : {QSize(260, 104), QSize(291, 200), QSize(292, 200), QSize(800, 600)}) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
        Window->resize(size);
        const QRect box = ControlMenu().geometry();
        EXPECT_TRUE(Window->rect().contains(box));
        for (int i = 0; i < ToolButtonCount; ++i)
            EXPECT_FALSE(box.intersects(Window->Button(i).geometry())) << i;
    }
}

// Sent to the native window, the key passes through the toolkit's window-level delivery before it
// reaches the widget, and must still produce a single request.
TEST_F(MainWindowTest, F1OutsideDialogsIsNotRequestedTwice)
{
    AddPerson("Ada", DayNumberOf(1980, 1, 1));
    Open();
    Help.clear();
    QTest::keyClick(Window->windowHandle(), Qt::Key_F1);
    QCoreApplication::processEvents();
    EXPECT_EQ(Help.size(), 1u);
}

TEST_F(MainWindowTest, ClosingTheWindowClosesTheHelpItOpened)
{
    AddPerson("Ada", DayNumberOf(1980, 1, 1));
    Open();
    Key(Qt::Key_F1);
    // Drops the request made by F1, so that the one counted below comes from closing the window.
    Help.clear();
    Window.reset();
    ASSERT_EQ(Help.size(), 1u);
    EXPECT_EQ(Help[0].Command, HELP_QUIT);
    EXPECT_TRUE(TheSettings().ShuttingDown);
}

// Whether Ondulor.ini comes to hold the line within a few seconds: the state is
// saved once it has held for a moment.
bool WaitForSavedState(const TempWindowsDirectory& folder, const std::string& line)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 5000) {
        if (folder.ReadFile("Ondulor.ini").value_or("").find(line) != std::string::npos)
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return false;
}

// The timer belongs to the minimized state alone, and TimerId in the settings follows it: 1 while
// it runs, 0 otherwise. WindowState changes in memory at once, 1 for minimized and 2 for
// maximized, while the file follows later, hence the wait.
TEST_F(MainWindowTest, MinimizingRunsTheDayCheckTimerAndSavesTheState)
{
    AddPerson("Ada", DayNumberOf(1980, 1, 1));
    Open();
    EXPECT_FALSE(TimerRunning(Window.get(), IconTimerId));
    Window->showMinimized();
    QCoreApplication::processEvents();
    EXPECT_TRUE(TimerRunning(Window.get(), IconTimerId));
    EXPECT_EQ(TimerPeriod(Window.get(), IconTimerId), 20000);
    EXPECT_EQ(TheSettings().WindowState, 1);
    EXPECT_EQ(TheSettings().TimerId, 1);
    EXPECT_TRUE(WaitForSavedState(Folder, "WindowState=1"));

    Window->showMaximized();
    QCoreApplication::processEvents();
    EXPECT_FALSE(TimerRunning(Window.get(), IconTimerId));
    EXPECT_EQ(TheSettings().TimerId, 0);
    EXPECT_EQ(TheSettings().WindowState, 2);
    EXPECT_TRUE(WaitForSavedState(Folder, "WindowState=2"));
}

// A window that starts minimized, as the last run left it, runs the day check
// too, though the settings knew the state already.
TEST_F(MainWindowTest, StartedMinimizedTheDayCheckRuns)
{
    AddPerson("Ada", DayNumberOf(1980, 1, 1));
    // Set before Open, which reads it to decide how the window starts.
    TheSettings().WindowState = 1;
    Open();
    QTRY_VERIFY(Window->isMinimized());
    EXPECT_TRUE(TimerRunning(Window.get(), IconTimerId));
    EXPECT_EQ(TheSettings().TimerId, 1);
    // The day it started on is the icon's: the check repaints it on the next day only.
    const qint64 key = Window->windowIcon().cacheKey();
    SendMessage(Window.get(), WM_TIMER, IconTimerId);
    EXPECT_EQ(Window->windowIcon().cacheKey(), key);
    SetLocalDateForTesting(LocalDate{2000, 3, 1});
    SendMessage(Window.get(), WM_TIMER, IconTimerId);
    EXPECT_NE(Window->windowIcon().cacheKey(), key);

    Window->showNormal();
    QCoreApplication::processEvents();
    EXPECT_FALSE(TimerRunning(Window.get(), IconTimerId));
    EXPECT_EQ(TheSettings().TimerId, 0);
}

TEST_F(MainWindowTest, DayCheckRepaintsTheIconOnlyOnANewDay)
{
    AddPerson("Ada", DayNumberOf(1980, 1, 1));
    Open();
    Window->showMinimized();
    QCoreApplication::processEvents();
    const QImage painted = Window->IconImage(32);
    const qint64 key = Window->windowIcon().cacheKey();

    // A month later on the same day of the month is not a new day to the check,
    // though the phases differ and a repaint would show them.
    SetLocalDateForTesting(LocalDate{2000, 3, 29});
    // Makes sure the two days really look different; if the pictures were equal, the unchanged
    // icon below would prove nothing.
    ASSERT_NE(Window->IconImage(32), painted);
    SendMessage(Window.get(), WM_TIMER, IconTimerId);
    EXPECT_EQ(Window->windowIcon().cacheKey(), key);

    // The check compares the day of the month alone: 29 February to 29 March passes as the same
    // day, while 30 March differs from 29 and brings a new icon.
    SetLocalDateForTesting(LocalDate{2000, 3, 30});
    SendMessage(Window.get(), WM_TIMER, IconTimerId);
    EXPECT_NE(Window->windowIcon().cacheKey(), key);
    EXPECT_NE(Window->IconImage(32), painted);
}

// Minimized, the window's icon is today's picture; restored, it is the program's
// icon again, the one its control-menu button shows.
TEST_F(MainWindowTest, RestoringPutsBackTheProgramIcon)
{
    AddPerson("Ada", DayNumberOf(1980, 1, 1));
    Open();
    const QImage program = ResourceIcon("ICON1").pixmap(32, 32).toImage();
    EXPECT_EQ(Window->windowIcon().pixmap(32, 32).toImage(), program);

    Window->showMinimized();
    QCoreApplication::processEvents();
    // QImage comparison also takes the pixel format into account, and an image that went through a
    // pixmap may come back in another one. Both sides are converted so that only the pixels
    // decide.
    const auto argb = [](const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32); };
    EXPECT_EQ(argb(Window->windowIcon().pixmap(32, 32).toImage()), argb(Window->IconImage(32)));

    Window->showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(Window->windowIcon().pixmap(32, 32).toImage(), program);
    // The restored icon must offer its four sizes again. Putting back a single 32 pixel picture
    // would pass the comparison above but fail here.
    EXPECT_EQ(Window->windowIcon().availableSizes().size(), 4);
}

TEST_F(MainWindowTest, SystemMenuCarriesAbout)
{
    AddPerson("Ada", DayNumberOf(1980, 1, 1));
    int about = 0;
    Actions.AboutDialog = [&](MainWindow&) { ++about; };
    Open();
    const QList<QAction*> actions = ControlMenu().Menu().actions();
    ASSERT_FALSE(actions.isEmpty());
    EXPECT_EQ(actions.back()->text().toStdString(), "&About Ondulor...");
    actions.back()->trigger();
    EXPECT_EQ(about, 1);
    // A system command is compared without its low four bits, so AboutCommand with 3 added still
    // opens the About dialog, raising the count from 1 to 2.
    Window->SystemCommand(AboutCommand | 0x0003); // the low four bits do not count
    EXPECT_EQ(about, 2);
}

// Adds nothing to the fixture; it gives the legend's tests a suite name of their own.
class LegendWindowTest : public MainWindowTest {};

TEST_F(LegendWindowTest, OpensAtItsPlaceAndNeverKeepsTheFocus)
{
    AddPerson("Ada", DayNumberOf(1980, 1, 1));
    Open();
    QCoreApplication::processEvents();
    LegendWindow* legend = Window->Legend();
    ASSERT_NE(legend, nullptr);
    EXPECT_FALSE(legend->hasFocus());
    EXPECT_FALSE(TheSettings().LegendNeedsPlacing);

    legend->move(5, 5); // the user drags it away
    // Resizing only marks the legend as needing its place; the move itself comes with the next
    // painting, which is why the test repaints before it looks at the geometry.
    Window->resize(700, 500);
    EXPECT_TRUE(TheSettings().LegendNeedsPlacing);
    Window->repaint();
    QCoreApplication::processEvents();
    EXPECT_FALSE(TheSettings().LegendNeedsPlacing);
    const QRect placed = legend->geometry();
    const QRect main = Window->frameGeometry();
    // Left plus width is the edge just past the rectangle, whereas QRect::right() is one less. The
    // legend's edge must lie 8 pixels plus the frame width inside the main window's outer edge.
    EXPECT_EQ(placed.left() + placed.width(), main.left() + main.width() - 8 - GetSystemMetrics(SM_CXFRAME));
    EXPECT_LT(placed.top() + placed.height(), main.top() + main.height() - Window->LabelBandHeight());

    // The keys still move the chart.
    const DayNumber before = Selected();
    Key(Qt::Key_Right);
    EXPECT_EQ(Selected(), before + 1);
}

TEST_F(LegendWindowTest, HidesWhileTheWindowIsMinimized)
{
    AddPerson("Ada", DayNumberOf(1980, 1, 1));
    Open();
    QCoreApplication::processEvents();
    LegendWindow* legend = Window->Legend();
    ASSERT_NE(legend, nullptr);
    EXPECT_TRUE(legend->isVisible());
    Window->showMinimized();
    QCoreApplication::processEvents();
    EXPECT_FALSE(legend->isVisible());
    // Minimizing also marks the legend for placing, so the first painting after the restore puts
    // it back and clears the mark.
    EXPECT_TRUE(TheSettings().LegendNeedsPlacing);
    Window->showNormal();
    Window->repaint();
    QCoreApplication::processEvents();
    EXPECT_TRUE(legend->isVisible());
    EXPECT_FALSE(TheSettings().LegendNeedsPlacing);
    // The same object comes back: minimizing hides the legend and does not destroy it.
    EXPECT_EQ(Window->Legend(), legend);
}

TEST_F(LegendWindowTest, DoubleClickClosesItForGood)
{
    AddPerson("Ada", DayNumberOf(1980, 1, 1));
    Open();
    QCoreApplication::processEvents();
    LegendWindow* legend = Window->Legend();
    ASSERT_NE(legend, nullptr);
    QTest::mouseDClick(legend, Qt::LeftButton, {}, QPoint(10, 10));
    // A window deleted with deleteLater() goes only when its deferred deletion is delivered, which
    // does not happen by itself inside a test body, so it is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Window->Legend(), nullptr);
    EXPECT_FALSE(TheSettings().DisplayLegend);
    // Read without waiting, unlike the window state: turning the legend off has to be on disk by
    // now.
    EXPECT_NE(Folder.ReadFile("Ondulor.ini").value_or("").find("DisplayLegend=0"), std::string::npos);
}

TEST_F(LegendWindowTest, ClosingTheProgramKeepsTheLegendSetting)
{
    AddPerson("Ada", DayNumberOf(1980, 1, 1));
    Open();
    QCoreApplication::processEvents();
    // A QPointer turns null when its object is destroyed, so the check after the reset does not
    // touch freed memory.
    const QPointer<LegendWindow> legend = Window->Legend();
    ASSERT_NE(legend, nullptr);
    Window.reset();
    EXPECT_EQ(legend, nullptr);
    // No file at all means nothing was saved, so the legend's end was not taken for the user
    // closing it.
    EXPECT_FALSE(Folder.ReadFile("Ondulor.ini").has_value());
}

// The close command of the system menu closes the window; the toolkit then quits
// and closes every window still open, the legend too, before anything is destroyed.
TEST_F(LegendWindowTest, ClosingTheWindowKeepsTheLegendSetting)
{
    AddPerson("Ada", DayNumberOf(1980, 1, 1));
    Open();
    QCoreApplication::processEvents();
    LegendWindow* legend = Window->Legend();
    ASSERT_NE(legend, nullptr);
    Window->SystemCommand(SC_CLOSE);
    // Plays the part of the toolkit closing the remaining windows. The main window object still
    // exists at this point, so the legend must learn from the shutdown, not from destruction, that
    // the user did not close it.
    legend->close();
    EXPECT_EQ(Window->Legend(), nullptr);
    EXPECT_FALSE(Folder.ReadFile("Ondulor.ini").has_value());
}

TEST_F(LegendWindowTest, ClosedByTheProgramItEndsAtOnceUnsaved)
{
    AddPerson("Ada", DayNumberOf(1980, 1, 1));
    Open();
    QCoreApplication::processEvents();
    LegendWindow* legend = Window->Legend();
    ASSERT_NE(legend, nullptr);
    // Raised by hand, this flag makes close() count as the program's doing. It is lowered again
    // before the deferred deletion is delivered, which must not save anything either.
    TheSettings().ShuttingDown = true;
    legend->close();
    TheSettings().ShuttingDown = false;
    // Checked before deferred deletions are delivered: the main window must have let go of the
    // legend during close() itself.
    EXPECT_EQ(Window->Legend(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Folder.ReadFile("Ondulor.ini").has_value());
}

TEST_F(LegendWindowTest, RightButtonAndF1AskForTheLegendTopic)
{
    AddPerson("Ada", DayNumberOf(1980, 1, 1));
    Open();
    QCoreApplication::processEvents();
    LegendWindow* legend = Window->Legend();
    ASSERT_NE(legend, nullptr);
    Help.clear();
    QTest::mouseClick(legend, Qt::RightButton, {}, QPoint(10, 10));
    QTest::keyClick(legend, Qt::Key_F1);
    // One request for each of the two inputs, and both must name the legend's topic, 700, instead
    // of the contents that the main window asks for.
    ASSERT_EQ(Help.size(), 2u);
    for (const WinHelpCall& call : Help) {
        EXPECT_EQ(call.Command, HELP_CONTEXT);
        EXPECT_EQ(call.Data, 700u);
    }
}

} // namespace
