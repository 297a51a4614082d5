// The day's reading in words, as the chart's accessible description and the tip
// over a column give it, and what a screen reader finds of the main window.

#include "chart/chartreader.h"
#include "chart/dayreading.h"
#include "chart/legendwindow.h"
#include "chart/mainwindow.h"
#include "chart/toolbutton.h"
#include "platform/window/accessibleroles.h"
#include "tests/chart/mainwindowfixture.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

#include <memory>
#include <vector>

namespace {

const DayNumber Birth = DayNumberOf(1980, 1, 1);
const DayNumber LeapDay = DayNumberOf(2000, 2, 29);

TEST(DayReading, GivesTheDateAndEachShownCyclesValueAndPhase)
{
    WaveTableArray table{};
    BuildWaveTable(table);
    // 7364 days after birth: cycle days 4, 0, 5 and 30 (sin: 88.6, 0, 81.3, -96.9 %).
    EXPECT_EQ(DayReading(LeapDay, Birth, 4, table, ", "),
              "Tuesday 29 February 2000, Physical +88 % Positive, Emotional 0 % Critical, "
              "Intellectual +81 % Positive, Intuitional -96 % Negative");
    EXPECT_EQ(DayReading(LeapDay + 1, Birth, 3, table, "\n"),
              "Wednesday 1 March 2000\nPhysical +97 % Positive\nEmotional +21 % Positive\nIntellectual +90 % Positive");
}

// The tip stays while the pointer is over the column of its day, which spans
// the chart down to the month row as the selected day's frame does.
TEST(DayColumnRect, SpansTheColumnDownToTheMonthRow)
{
    ChartLayout layout;
    layout.ChartRect = Rect{0, 42, 640, 400};
    layout.DayWidthEighths = 640 * 8 / 31; // 165
    layout.MonthRowHeight = 20;
    EXPECT_EQ(DayColumnRect(layout, 0), (Rect{0, 42, 20, 380}));
    EXPECT_EQ(DayColumnRect(layout, 10), (Rect{206, 42, 226, 380}));
    EXPECT_EQ(DayColumnRect(layout, 30), (Rect{618, 42, 639, 380}));
}

class ChartReadingTest : public MainWindowFixture {
protected:
    ChartReadingTest()
    {
        InstallAccessibleRoles();
    }

    QAccessibleInterface* Chart() const
    {
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(Window.get());
        for (int i = 0; window != nullptr && i < window->childCount(); ++i) {
            if (window->child(i) != nullptr && window->child(i)->role() == QAccessible::Chart)
                return window->child(i);
        }
        return nullptr;
    }

};

TEST_F(ChartReadingTest, TheMainWindowIsAWindowWithTheChartInIt)
{
    AddPerson("Ada", Birth);
    Open();
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(Window.get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral("Ondulor: Ada"));
    QAccessibleInterface* chart = Chart();
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->parent(), window);
    EXPECT_EQ(window->indexOfChild(chart), window->childCount() - 1);
    EXPECT_EQ(chart->text(QAccessible::Name), QStringLiteral("Ada"));
    EXPECT_EQ(chart->text(QAccessible::Description).toStdString(),
              DayReading(LeapDay, Birth, 4, Settings.WaveTable, ", "));
    EXPECT_EQ(window->focusChild(), chart);
    EXPECT_TRUE(chart->state().focused);
}

// The tool bar's buttons are pressed by the window for their letters; a screen
// reader learns the letters as the buttons' shortcuts. The legend is a window
// named for what it is, described by the curves it names.
TEST_F(ChartReadingTest, ToolButtonsTellTheirKeysAndTheLegendItsCurves)
{
    AddPerson("Ada", Birth);
    Settings.DisplayLegend = true;
    Open();
    const char* const keys[] = {"P", "V", "I", "R", "H"};
    for (int i = 0; i < ToolButtonCount; ++i) {
        QAccessibleInterface* button = QAccessible::queryAccessibleInterface(&Window->Button(i));
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->actionInterface(), nullptr);
        EXPECT_EQ(button->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
                  QStringList{QString::fromLatin1(keys[i])})
            << i;
        EXPECT_EQ(button->text(QAccessible::Accelerator), QString::fromLatin1(keys[i])) << i;
    }
    ASSERT_TRUE(QTest::qWaitFor([this] { return Window->Legend() != nullptr; }, 2000));
    Settings.CycleCount = 3;
    Window->Legend()->PlaceLegend();
    QAccessibleInterface* legend = QAccessible::queryAccessibleInterface(Window->Legend());
    EXPECT_EQ(legend->role(), QAccessible::Window);
    EXPECT_EQ(legend->text(QAccessible::Name), QStringLiteral("Legend"));
    EXPECT_EQ(legend->text(QAccessible::Description), QStringLiteral("Physical, Emotional, Intellectual"));
}

TEST_F(ChartReadingTest, TheDescriptionFollowsTheSelectedDayAndTheCurvesShown)
{
    AddPerson("Ada", Birth);
    Open();
    QTest::keyClick(Window.get(), Qt::Key_Right);
    EXPECT_EQ(Chart()->text(QAccessible::Description).toStdString(),
              DayReading(LeapDay + 1, Birth, 4, Settings.WaveTable, ", "));
    // Fewer curves, fewer values.
    Settings.CycleCount = 3;
    Window->repaint();
    EXPECT_EQ(Chart()->text(QAccessible::Description).toStdString(),
              DayReading(LeapDay + 1, Birth, 3, Settings.WaveTable, ", "));
}

TEST_F(ChartReadingTest, TheTipOverAColumnReadsThatDay)
{
    AddPerson("Ada", Birth);
    Open();
    const int dayWidthEighths = Window->Layout().DayWidthEighths;
    const DayNumber first = Window->Position().FirstDay;
    struct Case {
        const char* What;
        QPoint At;
        int Column; // -1: no tip
    };
    const Case cases[] = {
        {"column 10 of the curves", QPoint(10 * dayWidthEighths / 8 + 3, 200), 10},
        {"column 0", QPoint(2, 100), 0},
        {"the tool bar", QPoint(300, 20), -1},
    };
    for (const Case& c : cases) {
        QToolTip::hideText();
        QHelpEvent tip(QEvent::ToolTip, c.At, Window->mapToGlobal(c.At));
        QCoreApplication::sendEvent(Window.get(), &tip);
        if (c.Column < 0) {
            // The tip goes when the toolkit's hiding has run.
            EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000)) << c.What;
            continue;
        }
        EXPECT_EQ(QToolTip::text().toStdString(),
                  DayReading(first + c.Column, Birth, 4, Settings.WaveTable, "\n"))
            << c.What;
    }
    QToolTip::hideText();
}

} // namespace
