/*
 * Builds dialogs from templates, works them with synthetic keys, clicks and program calls, and
 * checks which notifications arrive, in which order, and what state the controls are left in.
 * RecordingDialog is the probe: its overrides log each command and scroll request, then pass it on
 * to Dialog, so a test can compare the whole log with an expected list. Many tests send input
 * straight to the controls of a dialog that was not shown. Tests that call Execute block in a
 * modal loop, so they queue their input with a zero timer beforehand.
 */
#include "platform/dialog/dialog.h"
#include "platform/dialog/simplecombobox.h"
#include "platform/gdi/devicecontext.h"

#include "dialogs/templates/peopletemplate.h"
#include "dialogs/templates/resettemplate.h"
#include "dialogs/templates/viewtemplate.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <QTimer>
#include <gtest/gtest.h>

#include <string>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

using Notification = std::pair<int, int>;

// One logged call of Scroll. The defaulted comparison lets a test hold a whole vector of requests
// against an expected list in a single EXPECT_EQ.
struct ScrollRequest {
    int Id;
    unsigned Code;
    int Position;
    friend bool operator==(const ScrollRequest&, const ScrollRequest&) = default;
};

// Logs every command and scroll request, then lets the base class handle it.
class RecordingDialog final : public Dialog {
public:
    using Dialog::Dialog;

    // Pairs of control id and notification code, in order of arrival. A test that cares only about
    // later input clears the list first.
    std::vector<Notification> Commands;
    std::vector<ScrollRequest> Scrolls;
    // Stands in for a SetupWindow override, so that a test can give its own set-up as a lambda. It
    // must be assigned before Execute or Create, which is when it runs; left empty, set-up does
    // nothing.
    std::function<void(RecordingDialog&)> Setup;

protected:
    void SetupWindow() override
    {
        if (Setup)
            Setup(*this);
    }
    void Command(int id, int code) override
    {
        // Logged before the base class acts, so the entry is there even if handling the command
        // ends the dialog, and a command raised during the handling comes after this one in the
        // list.
        Commands.emplace_back(id, code);
        Dialog::Command(id, code);
    }
    void Scroll(int id, unsigned code, int position) override
    {
        Scrolls.push_back({id, code, position});
        Dialog::Scroll(id, code, position);
    }
};

QPoint CentreOfItem(QListWidget& list, int row)
{
    // The rectangle is in coordinates of the list's viewport, so the clicks have to be sent to
    // viewport() and not to the list itself. It also depends on the list having been laid out.
    return list.visualItemRect(list.item(row)).center();
}

// Gives each test a People dialog whose combo box 105 holds Ann, Bob and Carol at indexes 0, 1 and
// 2. The dialog is not shown, so the constructor forces the layout that item rectangles depend on.
class PeopleDialogLayer : public testing::Test {
protected:
    PeopleDialogLayer()
    {
        for (const char* name : {"Ann", "Bob", "Carol"})
            People.AddString(105, name);
        Combo = dynamic_cast<SimpleComboBox*>(People.GetDlgItem(105));
        People.resize(People.size()); // lays out the combo box's edit field and list
        Combo->resize(Combo->size());
    }

    RecordingDialog People{PeopleTemplate(), nullptr};
    // Points at a control inside People and owns nothing; it is good for as long as People lives.
    SimpleComboBox* Combo = nullptr;
};

// SetCurSel returns the index it selected and copies that entry's text into the edit field. It is
// silent, so a program can preset the box without setting off its own handlers.
TEST_F(PeopleDialogLayer, ProgramSelectionFillsTheEditFieldAndNotifiesNothing)
{
    ASSERT_NE(Combo, nullptr);
    EXPECT_EQ(People.SetCurSel(105, 1), 1);
    EXPECT_EQ(People.GetDlgItemText(105, 32), "Bob");
    EXPECT_EQ(People.GetCurSel(105), 1);
    EXPECT_TRUE(People.Commands.empty());
}

// The preset of index 0 adds nothing to the log; each of the two clicks on Carol adds one
// CBN_SELCHANGE.
TEST_F(PeopleDialogLayer, ClickingAnItemNotifiesTheChangeAlsoForTheSelectedOne)
{
    People.SetCurSel(105, 0);
    QTest::mouseClick(Combo->List()->viewport(), Qt::LeftButton, {}, CentreOfItem(*Combo->List(), 2));
    EXPECT_EQ(People.GetCurSel(105), 2);
    EXPECT_EQ(People.GetDlgItemText(105, 32), "Carol");
    // This click lands on the row that is already selected. A notification tied to a change of the
    // current row would miss it, and the log would hold one entry instead of two.
    QTest::mouseClick(Combo->List()->viewport(), Qt::LeftButton, {}, CentreOfItem(*Combo->List(), 2));
    EXPECT_EQ(People.Commands, (std::vector<Notification>{{105, CBN_SELCHANGE}, {105, CBN_SELCHANGE}}));
}

TEST_F(PeopleDialogLayer, DoubleClickOnAnItemNotifiesTheDoubleClick)
{
    const QPoint bob = CentreOfItem(*Combo->List(), 1);
    // A plain click comes first, as it does for a user, so that the log is known to start with a
    // selection change.
    QTest::mouseClick(Combo->List()->viewport(), Qt::LeftButton, {}, bob);
    QTest::mouseDClick(Combo->List()->viewport(), Qt::LeftButton, {}, bob);
    ASSERT_FALSE(People.Commands.empty());
    // Just the first and last entries are pinned down, because the presses that make up the double
    // click may add selection changes in between.
    EXPECT_EQ(People.Commands.front(), (Notification{105, CBN_SELCHANGE}));
    EXPECT_EQ(People.Commands.back(), (Notification{105, CBN_DBLCLK}));
}

// The keys go to the edit field, which keeps the focus, yet the selection in the list moves and
// the text follows it: Down takes 0 to 1 and shows Bob, Up goes back to 0. Each step counts as a
// user's change and notifies once.
TEST_F(PeopleDialogLayer, ArrowKeysInTheEditFieldMoveTheSelection)
{
    People.SetCurSel(105, 0);
    QTest::keyClick(Combo->EditField(), Qt::Key_Down);
    EXPECT_EQ(People.GetCurSel(105), 1);
    EXPECT_EQ(People.GetDlgItemText(105, 32), "Bob");
    QTest::keyClick(Combo->EditField(), Qt::Key_Up);
    EXPECT_EQ(People.GetCurSel(105), 0);
    EXPECT_EQ(People.Commands, (std::vector<Notification>{{105, CBN_SELCHANGE}, {105, CBN_SELCHANGE}}));
}

// Text set by the program is silent in a combo box, while one typed letter gives the update and
// then the change notification. The x lands behind the text because setting it leaves the cursor
// at the end.
TEST_F(PeopleDialogLayer, OnlyTypingInTheNameFieldCountsAsAnEdit)
{
    People.SetDlgItemText(105, "NewName");
    EXPECT_TRUE(People.Commands.empty());
    QTest::keyClicks(Combo->EditField(), "x");
    EXPECT_EQ(People.Commands, (std::vector<Notification>{{105, CBN_EDITUPDATE}, {105, CBN_EDITCHANGE}}));
    EXPECT_EQ(People.GetDlgItemText(105, 32), "NewNamex");
}

// Edit boxes differ from the combo box here: a value set by the program notifies just as typing
// does. A handler that writes to an edit box must therefore expect to hear of its own change.
TEST_F(PeopleDialogLayer, EditBoxesNotifyEveryChangeTypedOrSet)
{
    People.SetDlgItemInt(106, 31);
    QTest::keyClicks(People.GetDlgItem(107), "1");
    EXPECT_EQ(People.Commands, (std::vector<Notification>{{106, EN_UPDATE}, {106, EN_CHANGE}, {107, EN_UPDATE}, {107, EN_CHANGE}}));
}

// DeleteString returns the number of entries left, here 2 of 3, while InsertString returns the
// index of the new entry. None of these calls notifies, as the empty log at the end shows.
TEST_F(PeopleDialogLayer, ListOperationsKeepOrderAndSelection)
{
    EXPECT_EQ(People.GetCount(105), 3);
    People.SetCurSel(105, 1);
    // Renaming an entry: delete it and insert the new text at the same place.
    EXPECT_EQ(People.DeleteString(105, 1), 2);
    // The deleted entry was the selected one; the selection is dropped rather than passed to a
    // neighbour.
    EXPECT_EQ(People.GetCurSel(105), CB_ERR);
    EXPECT_EQ(People.InsertString(105, 1, "Robert"), 1);
    EXPECT_EQ(People.GetLBText(105, 1), "Robert");
    EXPECT_EQ(People.GetLBText(105, 2), "Carol");
    // The list is back at three entries, so the valid indexes are 0 to 2. Anything past them is
    // refused with CB_ERR, including 3 for SetCurSel, the first index beyond the end.
    EXPECT_EQ(People.DeleteString(105, 7), CB_ERR);
    EXPECT_EQ(People.InsertString(105, 9, "Nobody"), CB_ERR);
    EXPECT_EQ(People.SetCurSel(105, 3), CB_ERR);
    People.ResetContent(105);
    EXPECT_EQ(People.GetCount(105), 0);
    EXPECT_TRUE(People.Commands.empty());
}

// Three ways of changing a drop-down list are told apart by what they notify: the program's choice
// gives nothing, an arrow key gives a change and a pick, and the wheel gives a change alone.
TEST(DropDownList, UserChoiceNotifiesAndProgramChoiceDoesNot)
{
    RecordingDialog view(ViewTemplate(), nullptr);
    for (const char* item : {"Physical", "Emotional", "Intellectual"})
        view.AddString(104, item);
    EXPECT_EQ(view.SetCurSel(104, 0), 0);
    EXPECT_TRUE(view.Commands.empty());
    QTest::keyClick(view.GetDlgItem(104), Qt::Key_Down);
    EXPECT_EQ(view.GetCurSel(104), 1);
    EXPECT_EQ(view.GetDlgItemText(104, 20), "Emotional");
    // An arrow key on the closed list is a pick as well as a change.
    EXPECT_EQ(view.Commands, (std::vector<Notification>{{104, CBN_SELCHANGE}, {104, CBN_SELENDOK}}));

    // The wheel changes the item and picks nothing.
    view.Commands.clear();
    QWidget* list = view.GetDlgItem(104);
    // An angle delta of -120 is one wheel notch towards the user, which moves the selection one
    // entry down, from 1 to 2. The pixel delta stays empty, as with an ordinary mouse wheel.
    QWheelEvent wheel(QPointF(5, 5), list->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers the event before it returns, so the result can be checked on the next
    // line without running an event loop.
    QApplication::sendEvent(list, &wheel);
    EXPECT_EQ(view.GetCurSel(104), 2);
    EXPECT_EQ(view.Commands, (std::vector<Notification>{{104, CBN_SELCHANGE}}));
}

// Covers a check box, a radio button and a push button, since all three report a click through the
// same binding. The list of handled ids shows both that each handler ran once and that the order
// was kept.
TEST(ButtonNotifications, ClicksReachTheBoundHandlerByIdAndCode)
{
    RecordingDialog view(ViewTemplate(), nullptr);
    std::vector<int> handled;
    view.OnClicked(101, [&] { handled.push_back(101); });
    view.OnClicked(114, [&] { handled.push_back(114); });
    view.OnClicked(105, [&] { handled.push_back(105); });
    dynamic_cast<QAbstractButton*>(view.GetDlgItem(101))->click();
    dynamic_cast<QAbstractButton*>(view.GetDlgItem(114))->click();
    dynamic_cast<QAbstractButton*>(view.GetDlgItem(105))->click();
    // Setting a state by program is no click.
    view.CheckDlgButton(102, BST_CHECKED);
    // Switches on 115 and switches off the rest of the range 113 to 115, which includes 114, the
    // button clicked above. No handler runs, so the list stays at three entries.
    view.CheckRadioButton(113, 115, 115);
    EXPECT_EQ(handled, (std::vector<int>{101, 114, 105}));
    EXPECT_EQ(view.IsDlgButtonChecked(114), BST_UNCHECKED);
    EXPECT_EQ(view.IsDlgButtonChecked(115), BST_CHECKED);
}

// The scroll bar asks and the handler decides: a request by itself leaves the thumb alone until
// SetScrollPos is called. The handler keeps its own value and steps of its own size, whatever
// position the request carries.
TEST(ScrollBarControl, RequestsReachTheDialogAndOnlyTheHandlerMovesTheThumb)
{
    RecordingDialog view(ViewTemplate(), nullptr);
    view.SetScrollRange(111, 7, 90);
    view.SetScrollPos(111, 31);
    // The handler's own copy of the position, captured by reference. It has to start at the value
    // given to SetScrollPos, or the first step would start from the wrong place.
    int days = 31;
    view.OnScroll(111, [&](unsigned code, int position) {
        int step = 0;
        switch (code) {
        case SB_LINELEFT: step = -1; break;
        case SB_LINERIGHT: step = 1; break;
        case SB_PAGELEFT: step = -10; break;
        case SB_PAGERIGHT: step = 10; break;
        case SB_THUMBTRACK:
        // For a dragged thumb the position in the request is the one wanted, so it is turned into
        // a step: from 22 to 60 the step is 38. The release repeats 60 and gives a step of 0.
        case SB_THUMBPOSITION: step = position - days; break;
        // SB_ENDSCROLL arrives here with a step of 0, so the position is just set again to what it
        // was.
        default: break;
        }
        // Keeps the value inside the range given to SetScrollRange; a page step of 10 from 12
        // would otherwise end at 2.
        days = std::clamp(days + step, 7, 90);
        view.SetScrollPos(111, days);
    });
    auto* bar = dynamic_cast<QScrollBar*>(view.GetDlgItem(111));
    ASSERT_NE(bar, nullptr);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(view.GetScrollPos(111), 32);
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(view.GetScrollPos(111), 22);
    // Plays a drag: press, move to 60, release. The move gives the tracking request, the release
    // gives the final position followed by the end of scrolling.
    bar->setSliderDown(true);
    bar->setSliderPosition(60);
    bar->setSliderDown(false);
    EXPECT_EQ(view.GetScrollPos(111), 60);
    // The positions of the line and page requests are the bar's own proposals. The page step is
    // asked for at 32 and carries 31, while the handler moves by 10 and ends at 22.
    EXPECT_EQ(view.Scrolls, (std::vector<ScrollRequest>{{111, SB_LINERIGHT, 32},
                                                          {111, SB_PAGELEFT, 31},
                                                          {111, SB_THUMBTRACK, 60},
                                                          {111, SB_THUMBPOSITION, 60},
                                                          {111, SB_ENDSCROLL, 60}}));

    // Without a handler that moves it, the thumb stays where it is.
    view.OnScroll(111, {});
    // With an empty function bound, the request for 61 has nobody to grant it, so 60 remains.
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(view.GetScrollPos(111), 60);
}

// One row of the key table: which control has the focus, which key is pressed there, and the last
// command that must follow. Name appears in failure messages.
struct KeyCase {
    const char* Name;
    int FocusId;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    Notification Expected;
};

class DialogKeys : public testing::TestWithParam<KeyCase> {};

// Presses one key and looks at what the dialog makes of it. The handlers do nothing but take the
// place of the default handling of their buttons.
TEST_P(DialogKeys, KeyGivesTheCommandOfItsButton)
{
    const KeyCase& c = GetParam();
    RecordingDialog view(ViewTemplate(), nullptr);
    view.OnClicked(1, [] {}); // keep the dialog open
    view.OnClicked(2, [] {});
    view.OnClicked(105, [] {});
    view.OnClicked(106, [] {});
    QWidget* focus = view.GetDlgItem(c.FocusId);
    view.SetFocus(c.FocusId);
    QTest::keyClick(focus, c.Key, c.Modifiers);
    ASSERT_FALSE(view.Commands.empty()) << c.Name;
    // The last command alone is compared, so notifications that come before the click do not
    // matter.
    EXPECT_EQ(view.Commands.back(), c.Expected) << c.Name;
}

// Control 117 is an edit box, 1 the default button and 2 the one Escape stands for. The rows pair
// the same key with different focus, because Enter on push button 106 presses 106 itself, and a
// bare letter works as a mnemonic from a button but needs Alt from an edit box. Rows are named by
// index, such as Row0, because the descriptions contain spaces, which test names may not have.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialogKeys,
    testing::Values(KeyCase{"Enter in an edit box presses the default button", 117, Qt::Key_Return, {}, {1, BN_CLICKED}},
                    KeyCase{"Enter on the keypad too", 117, Qt::Key_Enter, Qt::KeypadModifier, {1, BN_CLICKED}},
                    KeyCase{"Enter on a check box presses the default button", 101, Qt::Key_Return, {}, {1, BN_CLICKED}},
                    KeyCase{"Enter on another push button presses that one", 106, Qt::Key_Return, {}, {106, BN_CLICKED}},
                    KeyCase{"Escape gives the command of 2", 117, Qt::Key_Escape, {}, {2, BN_CLICKED}},
                    KeyCase{"Alt and a push button's letter clicks it", 117, Qt::Key_U, Qt::AltModifier, {105, BN_CLICKED}},
                    KeyCase{"a letter alone is a mnemonic on a button", 106, Qt::Key_C, {}, {2, BN_CLICKED}},
                    KeyCase{"Alt and a check box's letter clicks it", 117, Qt::Key_L, Qt::AltModifier, {101, BN_CLICKED}},
                    KeyCase{"Alt and a radio button's letter clicks it", 117, Qt::Key_B, Qt::AltModifier, {115, BN_CLICKED}}),
                         [](const auto& info) { return "Row" + std::to_string(info.index); });

// The counterpart of the row where C on button 106 clicks 2: in an edit box the same key is text,
// and the log holds edit notifications without a click. As a plain TEST it is registered as
// DialogKeys, apart from the table's Cases/DialogKeys.
TEST(DialogKeys, LetterTypedInAnEditBoxIsTextNotAMnemonic)
{
    RecordingDialog view(ViewTemplate(), nullptr);
    view.SetFocus(117);
    QTest::keyClick(view.GetDlgItem(117), Qt::Key_C);
    EXPECT_EQ(view.GetDlgItemText(117, 8), "c");
    EXPECT_EQ(view.Commands, (std::vector<Notification>{{117, EN_UPDATE}, {117, EN_CHANGE}}));
}

TEST(DialogKeys, MnemonicOfACheckBoxTicksItAndMovesTheFocus)
{
    RecordingDialog reset(ResetTemplate(), nullptr);
    reset.SetFocus(1);
    QTest::keyClick(reset.GetDlgItem(1), Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(reset.IsDlgButtonChecked(101), BST_CHECKED);
    // The dialog's own focusWidget() is asked, not the application's. It remembers which child was
    // last given the focus even while the window is not shown or active.
    EXPECT_EQ(reset.focusWidget(), reset.GetDlgItem(101));
}

// Enter must not fall through to some other button when the default one is disabled, and a
// mnemonic must not click a disabled button. The log is empty, so the edit box saw no change
// either.
TEST(DialogKeys, DisabledButtonIgnoresEnterAndItsMnemonic)
{
    RecordingDialog view(ViewTemplate(), nullptr);
    view.EnableWindow(1, false);
    view.EnableWindow(105, false);
    view.SetFocus(117);
    QTest::keyClick(view.GetDlgItem(117), Qt::Key_Return);
    QTest::keyClick(view.GetDlgItem(117), Qt::Key_U, Qt::AltModifier);
    EXPECT_TRUE(view.Commands.empty());
    // Alt+U is swallowed rather than typed, although it finds no enabled button to click.
    EXPECT_EQ(view.GetDlgItemText(117, 8), "");
}

// The template has an OK button and no control 2, so the result cannot come from a button's click.
// Escape has to give IDCANCEL all the same, even with the focus on OK.
TEST(DialogKeys, EscapeWithoutCancelButtonStillEndsWithCancel)
{
    DialogTemplate about{"About Ondulor", "Helv", 8, DialogCaption | DialogModalFrame, {47, 40, 264, 218},
                         {{1, ControlKind::DefPushButton, "&OK", {112, 184, 40, 14}}}};
    RecordingDialog dialog(about, nullptr);
    // A zero timer fires once an event loop runs, here the one inside Execute. Queued this way the
    // key arrives while the dialog is open; sent before Execute it would come too early, and after
    // it never, because Execute waits for the end.
    QTimer::singleShot(0, &dialog, [&dialog] { QTest::keyClick(dialog.GetDlgItem(1), Qt::Key_Escape); });
    EXPECT_EQ(dialog.Execute(), IDCANCEL);
}

// The focus is on a check box, so Enter goes to the default button and its id becomes the result
// of Execute.
TEST(DialogEnding, EnterEndsAModalDialogWithTheDefaultButtonsId)
{
    RecordingDialog reset(ResetTemplate(), nullptr);
    reset.Setup = [](RecordingDialog& dialog) { dialog.SetDlgItemText(100, "Reset the colours?"); };
    // These checks have to sit in the callback, since the dialog is visible only while Execute is
    // running.
    QTimer::singleShot(0, &reset, [&reset] {
        EXPECT_TRUE(reset.isVisible());
        EXPECT_EQ(reset.GetDlgItemText(100, 100), "Reset the colours?");
        QTest::keyClick(reset.GetDlgItem(101), Qt::Key_Return);
    });
    EXPECT_EQ(reset.Execute(), IDOK);
    EXPECT_FALSE(reset.isVisible());
}

TEST(DialogEnding, HandlerEndsTheDialogWithItsOwnResult)
{
    // The result 7 differs from IDOK and IDCANCEL, so it can only have come from the handler's own
    // EndDialog.
    RecordingDialog reset(ResetTemplate(), nullptr);
    reset.OnClicked(2, [&reset] {
        // Without the tick the handler does nothing, and the click leaves the dialog open. The
        // second click, after 101 has been ticked, takes this branch.
        if (reset.IsDlgButtonChecked(101) == BST_CHECKED)
            reset.EndDialog(7);
    });
    QTimer::singleShot(0, &reset, [&reset] {
        // The bound handler replaces the default end: the first No keeps it open.
        dynamic_cast<QAbstractButton*>(reset.GetDlgItem(2))->click();
        EXPECT_TRUE(reset.isVisible());
        reset.CheckDlgButton(101, BST_CHECKED);
        dynamic_cast<QAbstractButton*>(reset.GetDlgItem(2))->click();
    });
    EXPECT_EQ(reset.Execute(), 7);
}

// A set-up that ends the dialog must keep Execute from entering its loop, and Execute must still
// return the result given there. For a modeless dialog the same ending makes Create return false.
TEST(DialogEnding, EndedInSetUpTheDialogIsNeverShown)
{
    RecordingDialog reset(ResetTemplate(), nullptr);
    bool shown = false;
    reset.Setup = [](RecordingDialog& dialog) { dialog.EndDialog(IDCANCEL); };
    // Should the loop run after all, this ends it with a result the test rejects.
    QTimer::singleShot(0, &reset, [&] {
        shown = true;
        reset.EndDialog(99);
    });
    EXPECT_EQ(reset.Execute(), IDCANCEL);
    // The timer was queued but had no loop to fire in, which shows that Execute returned straight
    // after set-up.
    EXPECT_FALSE(shown);

    RecordingDialog modeless(ResetTemplate(), nullptr);
    modeless.Setup = [](RecordingDialog& dialog) { dialog.EndDialog(IDCANCEL); };
    EXPECT_FALSE(modeless.Create());
}

// Closing the window takes the same road as a Cancel button: one BN_CLICKED command with IDCANCEL,
// which then ends the loop. A handler bound to that id is thus asked in both cases.
TEST(DialogEnding, ClosingTheWindowIsTheCommandOfCancel)
{
    RecordingDialog reset(ResetTemplate(), nullptr);
    QTimer::singleShot(0, &reset, [&reset] { reset.close(); });
    EXPECT_EQ(reset.Execute(), IDCANCEL);
    EXPECT_EQ(reset.Commands, (std::vector<Notification>{{IDCANCEL, BN_CLICKED}}));
}

// The hook sees a dialog whose controls exist but which is not yet visible, so it can fill them
// without flicker.
TEST(DialogEnding, SetUpHookRunsOnceBeforeTheFirstShow)
{
    RecordingDialog view(ViewTemplate(), nullptr);
    int runs = 0;
    view.Setup = [&runs](RecordingDialog& dialog) {
        ++runs;
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_NE(dialog.GetDlgItem(104), nullptr);
    };
    // Lets the dialog go through showing and hiding as usual without a window appearing on the
    // screen.
    view.setAttribute(Qt::WA_DontShowOnScreen);
    ASSERT_TRUE(view.Create());
    view.EndDialog(IDOK);
    // Creating the ended dialog again shows it once more but must not repeat the set-up, so the
    // count stays at 1; a second run would, for instance, add list entries twice.
    ASSERT_TRUE(view.Create());
    EXPECT_EQ(runs, 1);
}

// The text read back is the text that was set: line breaks and the mnemonic mark survive, even
// though the control displays them differently. The second argument of GetDlgItemText limits the
// result in characters, so 7 gives the seven letters of the first word.
TEST(DialogItemText, TextsAreCutByCharactersAndStaticsKeepTheirText)
{
    RecordingDialog reset(ResetTemplate(), nullptr);
    reset.SetDlgItemText(100, "Colours lost.\r\n\r\nReset?");
    EXPECT_EQ(reset.GetDlgItemText(100, 256), "Colours lost.\r\n\r\nReset?");
    EXPECT_EQ(reset.GetDlgItemText(100, 7), "Colours");
    RecordingDialog people(PeopleTemplate(), nullptr);
    people.SetDlgItemText(106, "\xC3\xA9t\xC3\xA9");  // "été"
    // Each é takes two bytes in UTF-8, so two characters are three bytes here. A cut by bytes
    // would return the é alone.
    EXPECT_EQ(people.GetDlgItemText(106, 2), "\xC3\xA9t");
    EXPECT_EQ(people.GetDlgItemText(999, 10), "");
    people.SetDlgItemText(114, "&Insert");
    EXPECT_EQ(people.GetDlgItemText(114, 20), "&Insert");
}

TEST(DialogItems, EnableAndFocusActOnTheNamedControl)
{
    RecordingDialog view(ViewTemplate(), nullptr);
    view.EnableWindow(113, false);
    EXPECT_FALSE(view.GetDlgItem(113)->isEnabled());
    // The dialog is not shown, so the focus is read from the dialog itself, which keeps track of
    // the child that was given it.
    view.SetFocus(118);
    EXPECT_EQ(view.focusWidget(), view.GetDlgItem(118));
}

} // namespace

namespace {

// A dialog that draws a red square into its client area, as the About box draws its icon.
class PaintingDialog final : public Dialog {
public:
    using Dialog::Dialog;

protected:
    // The rectangle is given by its edges, left 14, top 8, right 46 and bottom 40, not by width
    // and height. The pixels tested below are chosen to fall inside and outside it.
    void Paint(DeviceContext& dc) override { dc.FillRect({14, 8, 46, 40}, CreateSolidBrush(RGB(255, 0, 0))); }
};

TEST(DialogPaint, PaintHookDrawsIntoTheClientArea)
{
    PaintingDialog about(ResetTemplate(), nullptr);
    // grab() renders the dialog into a pixmap and so runs the paint hook without the dialog being
    // shown.
    const QImage picture = about.grab().toImage();
    // The point 20, 20 lies inside the filled square; 60, 60 lies beyond its right and bottom
    // edges.
    EXPECT_EQ(picture.pixelColor(20, 20), QColor(255, 0, 0));
    EXPECT_NE(picture.pixelColor(60, 60), QColor(255, 0, 0));
}

// Without DialogCaption the window is frameless, so the window system draws no border and the
// dialog has to paint one itself.
TEST(DialogPaint, CaptionlessDialogDrawsItsOwnFrame)
{
    DialogTemplate status{"", "MS Sans Serif", 8, DialogFrame | DialogVisible, {0, 0, 123, 75},
                          {{2, ControlKind::DefPushButton, "&Cancel", {41, 54, 40, 14}}}};
    PaintingDialog dialog(status, nullptr);
    EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
    const QImage picture = dialog.grab().toImage();
    // The middle of the left edge must differ from the plain background, which shows that a frame
    // is there.
    EXPECT_NE(picture.pixelColor(0, dialog.height() / 2), dialog.palette().color(QPalette::Window));
    // Six pixels down the frame has ended, and the red square starts at row 8, so this pixel must
    // be plain background.
    EXPECT_EQ(picture.pixelColor(dialog.width() / 2, 6), dialog.palette().color(QPalette::Window));
}

} // namespace

namespace {

// The arrow is pressed on FocusId, and ReachedId is the button that must then have the focus and
// the check.
struct ArrowCase {
    int FocusId;
    Qt::Key Key;
    int ReachedId;
};

class RadioGroupArrows : public testing::TestWithParam<ArrowCase> {};

// The arrows go round the curve buttons of the view dialog and choose the one reached.
TEST_P(RadioGroupArrows, ArrowClicksTheNextButtonOfTheGroup)
{
    const ArrowCase& c = GetParam();
    RecordingDialog view(ViewTemplate(), nullptr);
    // Sets the starting state silently, so that the log below holds the arrow's click and nothing
    // else.
    view.CheckRadioButton(113, 115, c.FocusId);
    view.SetFocus(c.FocusId);
    QTest::keyClick(view.GetDlgItem(c.FocusId), c.Key);
    EXPECT_EQ(view.focusWidget(), view.GetDlgItem(c.ReachedId));
    EXPECT_EQ(view.IsDlgButtonChecked(c.ReachedId), BST_CHECKED);
    EXPECT_EQ(view.IsDlgButtonChecked(c.FocusId), BST_UNCHECKED);
    EXPECT_EQ(view.Commands, (std::vector<Notification>{{c.ReachedId, BN_CLICKED}}));
}

// Down and Right go forward, Up and Left go back. Two rows cover the wrap at the ends: Down from
// 115 reaches 113, and Up from 113 reaches 115.
INSTANTIATE_TEST_SUITE_P(Cases, RadioGroupArrows,
                         testing::Values(ArrowCase{113, Qt::Key_Down, 114}, ArrowCase{114, Qt::Key_Right, 115},
                                         ArrowCase{115, Qt::Key_Down, 113}, ArrowCase{113, Qt::Key_Up, 115},
                                         ArrowCase{114, Qt::Key_Left, 113}),
                         [](const auto& info) { return "Row" + std::to_string(info.index); });

// Buttons of the kind RadioButton leave switching to the program. The arrow still clicks the next
// button, but the check stays on 125 until a handler moves it, for example with CheckRadioButton.
TEST(RadioGroupArrows, ProgramSwitchedButtonsOnlyReportTheClick)
{
    DialogTemplate units{"Units", "Helv", 8, DialogCaption, {0, 0, 80, 40},
                         {
                             {125, ControlKind::RadioButton, "I&nches", {4, 4, 36, 11}},
                             {126, ControlKind::RadioButton, "c&m", {4, 18, 28, 10}},
                         }};
    RecordingDialog dialog(units, nullptr);
    dialog.CheckDlgButton(125, BST_CHECKED);
    dialog.SetFocus(125);
    QTest::keyClick(dialog.GetDlgItem(125), Qt::Key_Down);
    EXPECT_EQ(dialog.Commands, (std::vector<Notification>{{126, BN_CLICKED}}));
    EXPECT_EQ(dialog.IsDlgButtonChecked(125), BST_CHECKED);
    EXPECT_EQ(dialog.IsDlgButtonChecked(126), BST_UNCHECKED);
}

} // namespace

namespace {

// Showing a dialog normally settles the focus on a control of its own choice; a focus given in
// set-up must win over that.
TEST(DialogFocus, FocusGivenInSetUpHoldsWhenTheDialogShows)
{
    RecordingDialog people(PeopleTemplate(), nullptr);
    people.Setup = [](RecordingDialog& dialog) { dialog.SetFocus(108); };
    QWidget* focused = nullptr;
    QTimer::singleShot(0, &people, [&people, &focused] {
        // Read inside the loop, while the dialog is open, and kept for the comparison after
        // Execute has returned.
        focused = people.focusWidget();
        people.EndDialog(IDCANCEL);
    });
    people.Execute();
    EXPECT_EQ(focused, people.GetDlgItem(108));
}

} // namespace

namespace {

// The print job disables its main window while the modeless dialog of the job
// stays usable, so that Cancel can stop it.
TEST(ModelessDialog, StaysUsableWhileItsParentIsDisabled)
{
    // Must be declared before the dialog, which becomes its child. Locals are destroyed in reverse
    // order, so the dialog goes first and detaches itself; the other way round the parent would
    // delete an object that lives on the stack.
    QWidget main;
    DialogTemplate abort{"", "Helv", 8, DialogCaption | DialogModalFrame | DialogVisible, {76, 65, 116, 54},
                         {{2, ControlKind::DefPushButton, "&Cancel", {37, 34, 40, 14}}}};
    RecordingDialog dialog(abort, &main);
    dialog.setAttribute(Qt::WA_DontShowOnScreen);
    ASSERT_TRUE(dialog.Create());
    // Qt passes disabling on to child widgets but not to children that are windows of their own,
    // and the dialog relies on being one.
    main.setEnabled(false);
    EXPECT_TRUE(dialog.isEnabled());
    EXPECT_TRUE(dialog.GetDlgItem(2)->isEnabled());
    // click() does nothing on a disabled button, so the logged command confirms that Cancel really
    // works.
    dynamic_cast<QAbstractButton*>(dialog.GetDlgItem(2))->click();
    EXPECT_EQ(dialog.Commands, (std::vector<Notification>{{IDCANCEL, BN_CLICKED}}));
}

} // namespace
