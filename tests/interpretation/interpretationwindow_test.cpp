/*
 * Runs the interpretation window with real Qt widgets. The fixture writes a message file into a
 * temporary folder and points its own settings at it; Show on the display then makes or refreshes
 * the window, and the tests read the outcome back from the window, its text box and its scroll
 * bar. Message boxes and help requests go into vectors, so a test can also check that nothing was
 * reported. Keys, mouse presses and focus changes are sent straight to a widget, which handles
 * them before the next line runs.
 */
#include "interpretation/interpretationwindow.h"

#include "app/chartsettings.h"
#include "interpretation/attributeindex.h"
#include "interpretation/interpretationdisplay.h"
#include "interpretation/interpretationplace.h"
#include "interpretation/interpretationtext.h"
#include "interpretation/interpretationtextbox.h"
#include "platform/messagebox.h"
#include "tests/interpretation/messagefiletestfiles.h"
#include "tests/support/seamguard.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QWidget>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

const DayNumber Birth = DayNumberOf(1962, 7, 14);
// The heading test spells this date out as Friday 1 January 1993, so the two must change together.
const DayNumber FirstDay = DayNumberOf(1993, 1, 1);

class InterpretationWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        Saved = Settings.MessageFilePath;
        Settings.MessageFilePath = (Folder / "Ondulor.dat").string();
        Settings.MessageIndexLoaded = false;
        // With a count of 0 Show does nothing, as the empty database test checks, so the other
        // tests need a person here.
        Settings.PersonCount = 1;
        WriteBytes(Settings.MessageFilePath, NumberedMessageFile());
        // Answers OK at once, so no box waits for a user, and keeps the call for the checks.
        BoxAnswerer.Set([this](const MessageBoxCall& call) {
            Boxes.push_back(call);
            return IDOK;
        });
        BeepListener.Set([](unsigned) {});
        Context.Owner = &Owner;
        Context.PersonName = "Ann Example";
        Context.BirthDate = Birth;
        Context.ShowHelp = [this](std::int32_t context) { HelpContexts.push_back(context); };
    }
    void TearDown() override
    {
        Display.Close();
        QApplication::processEvents();
        Settings.MessageFilePath = Saved;
        Settings.MessageIndexLoaded = false;
        Settings.PersonCount = 0;
    }

    InterpretationWindow* Window() const { return Display.Window(); }
    // Needs an open window: nothing here checks for null, so a test that may have none must assert
    // it first.
    std::string Shown() const { return Window()->findChild<InterpretationTextBox*>()->toPlainText().toStdString(); }
    // Works from the day and birth date given, not from Context, so a test can change the person
    // and still name what it expects. The phases of that day choose the message number.
    static std::string Expected(DayNumber day, DayNumber birth)
    {
        return InterpretationDisplayText(InterpretationHeading(day) +
                                         NumberedMessage(AttributeIndexOf(CyclePhases(day, birth))));
    }

    TempFolder Folder;
    std::string Saved;
    ChartSettings Settings;
    QWidget Owner;
    // Comes after Settings and Owner, so it is destroyed before them: it is built on the one, and
    // its window is a child of the other.
    InterpretationDisplay Display{Settings};
    InterpretationContext Context;
    std::vector<MessageBoxCall> Boxes;
    std::vector<std::int32_t> HelpContexts;
    MessageBoxAnswerer BoxAnswerer;
    MessageBeepListener BeepListener;
};

TEST_F(InterpretationWindowTest, ShowsTheDatedHeadingAndTheMessageUnderThePersonsName)
{
    Display.Show(Context, FirstDay);
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Shown(), Expected(FirstDay, Birth));
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The literal also pins the wording, which Expected cannot do because it calls the heading
    // function itself.
    EXPECT_EQ(Shown().rfind("Friday 1 January 1993\n\nmessage ", 0), 0u);
    EXPECT_EQ(Window()->windowTitle().toStdString(), "Ondulor: Ann Example");
    EXPECT_EQ(Window()->parentWidget(), &Owner);
    // A child widget is normally drawn inside its parent, so this and the parent check together
    // show a separate window that belongs to the owner.
    EXPECT_TRUE(Window()->isWindow());
    EXPECT_TRUE(Window()->isVisible());
    EXPECT_EQ(Window()->findChild<InterpretationTextBox*>()->objectName(), "101");
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(InterpretationWindowTest, EachCallReplacesTextAndCaptionOfTheSameWindow)
{
    Display.Show(Context, FirstDay);
    InterpretationWindow* first = Window();
    const DayNumber otherBirth = DayNumberOf(1980, 2, 29);
    Context.PersonName = "Bob";
    Context.BirthDate = otherBirth;
    Display.Show(Context, FirstDay + 11);
    EXPECT_EQ(Window(), first);
    EXPECT_EQ(Shown(), Expected(FirstDay + 11, otherBirth));
    EXPECT_EQ(Window()->windowTitle().toStdString(), "Ondulor: Bob");
}

TEST_F(InterpretationWindowTest, NothingHappensWhenTheNamesDatabaseIsEmpty)
{
    Settings.PersonCount = 0;
    Display.Show(Context, FirstDay);
    EXPECT_EQ(Window(), nullptr);
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(InterpretationWindowTest, NoWindowIsMadeWhenTheMessageCannotBeRead)
{
    std::filesystem::remove(Settings.MessageFilePath);
    Display.Show(Context, FirstDay);
    EXPECT_EQ(Window(), nullptr);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Caption, "File Open Error");
}

TEST_F(InterpretationWindowTest, AnOpenWindowKeepsTextAndCaptionWhenTheMessageCannotBeRead)
{
    Display.Show(Context, FirstDay);
    const std::string before = Shown();
    // The file goes away after a successful Show, so the single box counted below shows that the
    // next Show went back to the file.
    std::filesystem::remove(Settings.MessageFilePath);
    Context.PersonName = "Someone Else";
    Display.Show(Context, FirstDay + 1);
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Shown(), before);
    EXPECT_EQ(Window()->windowTitle().toStdString(), "Ondulor: Ann Example");
    EXPECT_EQ(Boxes.size(), 1u);
}

TEST_F(InterpretationWindowTest, NewWindowAfterACloseStartsAtTheStartingPlace)
{
    Display.Show(Context, FirstDay);
    QPointer<InterpretationWindow> old = Window();
    // Moves the old window away from the starting place, so a position or size carried over to the
    // next window would fail.
    old->move(10, 20);
    old->resize(123, 77);
    old->close();
    QApplication::processEvents();
    EXPECT_EQ(Window(), nullptr);
    // processEvents leaves deferred deletions in the queue, so they are sent by name here, before
    // the pointer is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());

    Display.Show(Context, FirstDay);
    ASSERT_NE(Window(), nullptr);
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    const Rect place = InterpretationPlaceOn(screen.width(), screen.height());
    EXPECT_EQ(Window()->pos(), QPoint(place.left, place.top));
    EXPECT_EQ(Window()->size(), QSize(place.Width(), place.Height()));
}

TEST_F(InterpretationWindowTest, TextBoxFillsTheClientAreaAfterASizeChange)
{
    Display.Show(Context, FirstDay);
    Window()->resize(300, 180);
    QApplication::processEvents();
    EXPECT_EQ(Window()->findChild<InterpretationTextBox*>()->geometry(), QRect(0, 0, 300, 180));
}

TEST_F(InterpretationWindowTest, TextBoxWrapsAndScrollsOnlyVertically)
{
    Display.Show(Context, FirstDay);
    const InterpretationTextBox* box = Window()->findChild<InterpretationTextBox*>();
    EXPECT_EQ(box->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST_F(InterpretationWindowTest, FocusGivenToTheTextBoxGoesBackToTheWindow)
{
    Display.Show(Context, FirstDay);
    InterpretationTextBox* box = Window()->findChild<InterpretationTextBox*>();
    box->setFocus();
    ASSERT_EQ(Window()->focusWidget(), box);
    // Sent by hand, because setFocus in a window that is not active just records the focus widget
    // and delivers no FocusIn.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(box, &focusIn);
    EXPECT_EQ(Window()->focusWidget(), Window());
}

TEST_F(InterpretationWindowTest, TypingIntoTheTextBoxChangesNothing)
{
    Display.Show(Context, FirstDay);
    const std::string before = Shown();
    // The press carries the text x, since an editor inserts the text of the event and not its key
    // code.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
    QApplication::sendEvent(Window()->findChild<InterpretationTextBox*>(), &press);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(Window()->findChild<InterpretationTextBox*>(), &del);
    EXPECT_EQ(Shown(), before);
}

// The window keeps the focus, so the reading keys reach it and scroll the text;
// other keys do nothing.
TEST_F(InterpretationWindowTest, ReadingKeysScrollTheText)
{
    Display.Show(Context, FirstDay);
    std::string longText;
    for (int line = 1; line <= 60; ++line)
        longText += "Line " + std::to_string(line) + "\r\n";
    Window()->SetText(longText);
    Window()->resize(160, 60);
    QApplication::processEvents();
    QScrollBar* bar = Window()->findChild<InterpretationTextBox*>()->verticalScrollBar();
    // QPlainTextEdit scrolls in lines, so the values are line counts. With less than two pages a
    // page down from 0 would stop at the maximum, short of a full page.
    ASSERT_GT(bar->maximum(), bar->pageStep()) << "the text must be longer than two pages of the box";
    struct Case {
        Qt::Key Key;
        int Before;
        int After; // -1: the maximum
    };
    const int page = bar->pageStep();
    const Case cases[] = {
        {Qt::Key_Down, 0, 1},
        {Qt::Key_PageDown, 0, page},
        {Qt::Key_Up, 1, 0},
        {Qt::Key_PageUp, page, 0},
        {Qt::Key_End, 0, -1},
        {Qt::Key_Home, 2, 0},
        {Qt::Key_Right, 1, 1},
        {Qt::Key_X, 1, 1},
    };
    for (const Case& c : cases) {
        bar->setValue(c.Before);
        QKeyEvent press(QEvent::KeyPress, c.Key, Qt::NoModifier);
        QApplication::sendEvent(Window(), &press);
        EXPECT_EQ(bar->value(), c.After < 0 ? bar->maximum() : c.After) << "key " << c.Key;
    }
}

// The reading keys also move the reading line that a screen reader reads: one
// line, a page, or to the first or last line; the scrolling stays the keys'.
TEST_F(InterpretationWindowTest, ReadingKeysMoveTheReadingLine)
{
    Display.Show(Context, FirstDay);
    std::string longText = "Line 1";
    for (int line = 2; line <= 60; ++line)
        longText += "\r\nLine " + std::to_string(line);
    Window()->SetText(longText);
    Window()->resize(160, 60);
    QApplication::processEvents();
    InterpretationTextBox* box = Window()->findChild<InterpretationTextBox*>();
    const auto readingLine = [box] { return box->textCursor().block().text().toStdString(); };
    struct Case {
        Qt::Key Key;
        const char* LineAfter;
    };
    const Case cases[] = {
        {Qt::Key_Down, "Line 2"}, {Qt::Key_Down, "Line 3"}, {Qt::Key_Up, "Line 2"},
        {Qt::Key_End, "Line 60"}, {Qt::Key_Home, "Line 1"}, {Qt::Key_X, "Line 1"},
    };
    for (const Case& c : cases) {
        QKeyEvent press(QEvent::KeyPress, c.Key, Qt::NoModifier);
        QApplication::sendEvent(Window(), &press);
        EXPECT_EQ(readingLine(), c.LineAfter) << "key " << c.Key;
    }
    QKeyEvent pageDown(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QApplication::sendEvent(Window(), &pageDown);
    EXPECT_NE(readingLine(), "Line 1");
    EXPECT_FALSE(box->textCursor().hasSelection());
}

// One row: an input sent somewhere in the window, and whether it asks for help.
struct HelpCase {
    // Also becomes the end of the test's name, so it must be unique and hold no spaces.
    const char* Name;
    int Target; // 0 the window, 1 the text box's viewport
    bool Key;   // a key press rather than a mouse press
    int KeyOrButton;
    bool AsksForHelp;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// HelpCase.
void PrintTo(const HelpCase& row, std::ostream* out) { *out << row.Name; }

class InterpretationHelpTest : public InterpretationWindowTest, public testing::WithParamInterface<HelpCase> {};

TEST_P(InterpretationHelpTest, F1AndTheRightButtonShowTheInterpretationTopic)
{
    const HelpCase& row = GetParam();
    Display.Show(Context, FirstDay);
    // Mouse presses over a text box reach its viewport and not the box itself, so that is the
    // widget to aim at.
    QWidget* target = row.Target == 0 ? static_cast<QWidget*>(Window())
                                      : Window()->findChild<InterpretationTextBox*>()->viewport();
    if (row.Key) {
        QKeyEvent press(QEvent::KeyPress, row.KeyOrButton, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    } else {
        const QPointF at(5, 5);
        QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at),
                          static_cast<Qt::MouseButton>(row.KeyOrButton),
                          static_cast<Qt::MouseButton>(row.KeyOrButton), Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    }
    // Comparing the whole vector checks the context number and the count at once: one request of
    // 300, or none.
    EXPECT_EQ(HelpContexts, row.AsksForHelp ? std::vector<std::int32_t>{300} : std::vector<std::int32_t>{});
}

INSTANTIATE_TEST_SUITE_P(
    Rows, InterpretationHelpTest,
    testing::Values(HelpCase{"F1OnTheWindow", 0, true, Qt::Key_F1, true},
                    HelpCase{"OtherKeyOnTheWindow", 0, true, Qt::Key_A, false},
                    HelpCase{"RightButtonOnTheWindow", 0, false, Qt::RightButton, true},
                    HelpCase{"LeftButtonOnTheWindow", 0, false, Qt::LeftButton, false},
                    HelpCase{"RightButtonOnTheTextBox", 1, false, Qt::RightButton, true},
                    HelpCase{"LeftButtonOnTheTextBox", 1, false, Qt::LeftButton, false}),
    [](const testing::TestParamInfo<HelpCase>& info) { return std::string(info.param.Name); });

TEST_F(InterpretationWindowTest, GivesTheFocusBackWhenTheCallerAsks)
{
    int returned = 0;
    Context.ReturnFocus = [&returned] { ++returned; };
    Display.Show(Context, FirstDay);
    EXPECT_EQ(returned, 1);
    EXPECT_TRUE(Window()->testAttribute(Qt::WA_ShowWithoutActivating));
    Display.Show(Context, FirstDay + 1);
    EXPECT_EQ(returned, 2);
}

TEST_F(InterpretationWindowTest, ClosingTheOwnerClearsTheReference)
{
    auto owner = std::make_unique<QWidget>();
    Context.Owner = owner.get();
    Display.Show(Context, FirstDay);
    ASSERT_NE(Window(), nullptr);
    // Destroying a widget deletes its children, the window among them, without any Close call on
    // the display, which must then drop its pointer.
    owner.reset();
    EXPECT_EQ(Window(), nullptr);
}

} // namespace
