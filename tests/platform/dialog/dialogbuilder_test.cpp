/*
 * Builds dialogs from templates and checks the Qt widgets that come out of them: their class,
 * place, size, style and text limits, and how check boxes and radio buttons switch. The geometry
 * tests work out the expected pixels again from the measured font, so no figure is tied to one
 * font. The EveryKind tests share a fixture that installs an icon source, builds one dialog with
 * all the controls of EveryKindTemplate, and removes the source afterwards.
 */
#include "platform/dialog/dialog.h"
#include "platform/dialog/dialogbuilder.h"
#include "platform/dialog/dialogradiobutton.h"
#include "platform/dialog/simplecombobox.h"

#include "dialogs/templates/peopletemplate.h"
#include "dialogs/templates/resettemplate.h"
#include "dialogs/templates/viewtemplate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace {

// A dialog of every kind of control, each with the styles it can have.
DialogTemplate EveryKindTemplate()
{
    // Tests address these controls by id, so changing one means changing its tests. The number
    // after the styles is the text limit, 8 for edit box 30 and 5 for combo box 32. The static
    // text 22 stands between the radio pairs 20, 21 and 23, 24; the first pair switches itself,
    // the second leaves that to the program.
    return {
        "Every kind",
        "Helv",
        8,
        DialogCaption | DialogModalFrame,
        {10, 10, 220, 200},
        {
            {10, ControlKind::StaticText, "Left", {4, 4, 60, 8}},
            {11, ControlKind::StaticText, "Centred", {70, 4, 60, 8}, StyleCentred},
            {12, ControlKind::GroupBox, "Group", {4, 14, 100, 60}},
            {13, ControlKind::PushButton, "&Push", {8, 24, 40, 14}},
            {14, ControlKind::DefPushButton, "&Default", {52, 24, 40, 14}},
            {15, ControlKind::AutoCheckBox, "&Check", {8, 42, 60, 10}},
            {20, ControlKind::AutoRadioButton, "Radio &A", {110, 14, 50, 10}},
            {21, ControlKind::AutoRadioButton, "Radio &B", {110, 26, 50, 10}},
            {22, ControlKind::StaticText, "between groups", {110, 38, 60, 8}},
            {23, ControlKind::RadioButton, "&Inches", {110, 50, 50, 10}},
            {24, ControlKind::RadioButton, "c&m", {110, 62, 50, 10}},
            {30, ControlKind::Edit, "", {8, 80, 80, 12}, StyleCentred | StyleUpperCase | StyleAutoHScroll, 8},
            {31, ControlKind::Edit, "", {100, 80, 80, 12}},
            {32, ControlKind::SimpleComboBox, "", {8, 96, 90, 54}, StyleAutoHScroll | StyleDisableNoScroll, 5},
            {33, ControlKind::DropDownList, "", {110, 96, 90, 60}},
            {34, ControlKind::HorizontalScrollBar, "", {110, 116, 60, 9}},
            {UnaddressedId, ControlKind::Icon, "PICTURE", {180, 4, 0, 0}},
            {35, ControlKind::BlackFrame, "", {4, 160, 200, 20}},
            {1, ControlKind::PushButton, "&OK", {40, 184, 40, 14}},
            {2, ControlKind::PushButton, "&Cancel", {120, 184, 40, 14}},
        },
    };
}

// Adds nothing to Dialog, so the tests see the base class's own behaviour.
class TestDialog final : public Dialog {
public:
    using Dialog::Dialog;
};

// Geometry against the arithmetic written out once more here: x and widths are
// quarters, y and heights eighths of the measured units, rounded to nearest.
TEST(DialogGeometry, ResetDialogControlsStandWhereTheirDialogUnitsSay)
{
    const DialogTemplate reset = ResetTemplate();
    TestDialog dialog(reset, nullptr);

    const QFontMetrics metrics(DialogFontOf(reset));
    // The average advance of the 52 letters; adding 26, half of 52, before the division rounds it
    // to the nearest pixel.
    const int width = (metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) + 26) / 52;
    const int height = metrics.height();
    ASSERT_EQ(dialog.BaseUnits(), (DialogBaseUnits{width, height}));
    ASSERT_GT(width, 0);

    // Adding half the divisor rounds to nearest for values from zero up. With a width of 6, 39
    // units are 234 quarters, and (234 + 2) / 4 gives 59.
    auto across = [width](int units) { return (units * width + 2) / 4; };
    // The same with eighths: at a height of 13, 85 units are 1105 eighths, and (1105 + 4) / 8
    // gives 138.
    auto down = [height](int units) { return (units * height + 4) / 8; };

    EXPECT_EQ(dialog.size(), QSize(across(245), down(85)));
    for (const ControlTemplate& control : reset.Controls) {
        // Controls with this id cannot be told apart by id, so GetDlgItem is of no use for them.
        if (control.Id == UnaddressedId)
            continue;
        // Adds the control's id to the message of a failure inside the loop, which would otherwise
        // not say which control is wrong.
        SCOPED_TRACE(control.Id);
        const QWidget* widget = dialog.GetDlgItem(control.Id);
        ASSERT_NE(widget, nullptr);
        const QRect expected(across(control.Place.Origin.x), down(control.Place.Origin.y),
                             across(control.Place.Extent.cx), down(control.Place.Extent.cy));
        if (control.Kind == ControlKind::AutoCheckBox) {
            // A check box may be widened to show its whole text, never moved or narrowed.
            EXPECT_EQ(widget->pos(), expected.topLeft());
            EXPECT_EQ(widget->height(), expected.height());
            EXPECT_GE(widget->width(), expected.width());
            // The size hint is what Qt needs for the box and its text together, so a width at
            // least this large shows the text uncut.
            EXPECT_GE(widget->width(), widget->sizeHint().width());
        } else {
            EXPECT_EQ(widget->geometry(), expected);
        }
    }
    // The "Yes" button, worked out for this font: 68, 51 40 × 14 units.
    EXPECT_EQ(dialog.GetDlgItem(1)->x(), (68 * width + 2) / 4);
    EXPECT_EQ(dialog.GetDlgItem(1)->width(), (40 * width + 2) / 4);
}

TEST(DialogGeometry, ProportionsHoldAtALargerFont)
{
    DialogTemplate small = ResetTemplate();
    DialogTemplate large = ResetTemplate();
    large.FontPointSize = 16;
    TestDialog smallDialog(small, nullptr);
    TestDialog largeDialog(large, nullptr);
    // The cast keeps this from being an integer division, which would drop the fraction and shift
    // the expected values below.
    const double ratio = static_cast<double>(largeDialog.BaseUnits().CharWidth) / smallDialog.BaseUnits().CharWidth;
    EXPECT_GT(ratio, 1.5);
    // Rounding moves the small width by up to half a pixel, which the ratio magnifies, and the
    // large width by another half. With a ratio above 1 the sum stays below the ratio, hence that
    // tolerance.
    EXPECT_NEAR(largeDialog.GetDlgItem(2)->width(), smallDialog.GetDlgItem(2)->width() * ratio, ratio);
    EXPECT_NEAR(largeDialog.GetDlgItem(2)->x(), smallDialog.GetDlgItem(2)->x() * ratio, ratio);
}

TEST(DialogWindow, CaptionFixedSizeAndPlaceOverTheParent)
{
    // Declared before the dialog so that it is destroyed after it; a parent that went first would
    // delete its child, which is a local variable here.
    QWidget parent;
    parent.setGeometry(100, 80, 600, 500);
    parent.show();
    DialogTemplate reset = ResetTemplate();
    // With this style Create shows the dialog at once; the next test covers the dialog without it.
    reset.Style |= DialogVisible;
    TestDialog dialog(reset, &parent);
    ASSERT_TRUE(dialog.Create());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Reset colours"));
    // Equal minimum and maximum sizes are how Qt expresses a window that cannot be resized.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    const DialogBaseUnits& base = dialog.BaseUnits();
    // The template's origin of 74, 174 units counts from the top left corner of the parent's
    // client area, not of the screen, and is converted with the same rounding as the controls.
    const QPoint expected = parent.mapToGlobal(QPoint(0, 0)) + QPoint(MulDiv(74, base.CharWidth, 4), MulDiv(174, base.CharHeight, 8));
    EXPECT_EQ(dialog.pos(), expected);
    EXPECT_EQ(dialog.parentWidget(), &parent);
}

TEST(DialogWindow, ModelessDialogWithoutVisibleStyleWaitsToBeShown)
{
    TestDialog dialog(ResetTemplate(), nullptr);
    ASSERT_TRUE(dialog.Create());
    EXPECT_FALSE(dialog.isVisible());
}

class EveryKind : public testing::Test {
protected:
    // The source is installed before the dialog is built, so it is in place whenever the Icon
    // control asks for its picture. Any other name gets a null icon.
    void SetUp() override
    {
        SetDialogIconSource([](std::string_view name) {
            if (name != "PICTURE")
                return QIcon();
            QPixmap pixmap(32, 32);
            pixmap.fill(Qt::red);
            return QIcon(pixmap);
        });
        Under = std::make_unique<TestDialog>(EveryKindTemplate(), nullptr);
    }
    // The source is set through a free function and outlives the fixture, so it is cleared here to
    // keep it from reaching tests that run later.
    void TearDown() override { SetDialogIconSource({}); }

    // Fetches a control as the widget class the test expects, and so also checks that the builder
    // chose that class. It uses EXPECT because ASSERT returns without a value and cannot stand in
    // a function that returns one; after a failure the result is null.
    template <typename T>
    T* Item(int id) const
    {
        auto* widget = dynamic_cast<T*>(Under->GetDlgItem(id));
        EXPECT_NE(widget, nullptr) << "control " << id;
        return widget;
    }

    // A pointer, so that building can wait until SetUp has installed the icon source. Each test
    // has its own fixture object and therefore a fresh dialog.
    std::unique_ptr<TestDialog> Under;
};

TEST_F(EveryKind, StaticTextsAlignAsTheirStyleSays)
{
    // An alignment holds a horizontal and a vertical flag together, so the horizontal bit is
    // tested instead of comparing the whole value.
    EXPECT_TRUE(Item<QLabel>(10)->alignment() & Qt::AlignLeft);
    EXPECT_TRUE(Item<QLabel>(11)->alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(Item<QLabel>(10)->wordWrap());
}

TEST_F(EveryKind, OnlyTheDefaultPushButtonIsDefault)
{
    EXPECT_FALSE(Item<QPushButton>(13)->isDefault());
    EXPECT_TRUE(Item<QPushButton>(14)->isDefault());
}

TEST_F(EveryKind, UpperCaseEditTurnsTypedLettersIntoCapitalsUpToItsLimit)
{
    auto* edit = Item<QLineEdit>(30);
    EXPECT_TRUE(edit->alignment() & Qt::AlignHCenter);
    QTest::keyClicks(edit, "c:\\target\\more");
    // The limit of 8 from the template cuts after C, colon, backslash and five letters; the
    // capitals come from the style, since the keys were typed in lower case.
    EXPECT_EQ(edit->text(), QStringLiteral("C:\\TARGE"));
    EXPECT_EQ(Under->GetDlgItemText(30, 256), "C:\\TARGE");

    auto* plain = Item<QLineEdit>(31);
    QTest::keyClicks(plain, "mixed Case");
    EXPECT_EQ(plain->text(), QStringLiteral("mixed Case"));
    Under->LimitText(31, 3);
    // The box still holds ten characters from before the limit was lowered to 3, so it is emptied
    // before typing again.
    plain->clear();
    QTest::keyClicks(plain, "abcdef");
    EXPECT_EQ(plain->text(), QStringLiteral("abc"));
}

// Limits count characters: one outside the Basic Multilingual Plane (held in two
// 16-bit units) is one character, and none is ever cut in half, in an edit box
// as in a simple combo box.
TEST_F(EveryKind, TextLimitsCountCharactersNotUnits)
{
    // One character that takes four bytes in UTF-8 and two units in a QString, so counting bytes
    // or units gives a different answer from counting characters.
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
    const auto times = [](const QString& text, int n) { return text.repeated(n); };
    struct Case {
        const char* What;
        QString Before; // set by the program, cursor at the end
        int Cursor;     // where the user inserts, -1 at the end
        QString Inserted;
        QString After;
    };
    // All rows assume a limit of 5. Text set by the program loses its end. Inserted text gets just
    // the room that is left: abc leaves 2, so an emoji and x go in and yz is dropped. What was
    // already in the box is kept, so an insertion at the start does not push out bcd, and a full
    // box takes nothing.
    const std::vector<Case> cases = {
        {"set by the program, too long", times(smile, 7), -1, "", times(smile, 5)},
        {"a letter and emoji set by the program", "a" + times(smile, 5), -1, "", "a" + times(smile, 4)},
        {"an emoji typed into the last place", "abcd", -1, smile, "abcd" + smile},
        {"an emoji typed beyond the limit", times(smile, 5), -1, smile, times(smile, 5)},
        {"typed in the middle of a full box", "ab" + smile + "de", 1, "X", "ab" + smile + "de"},
        {"pasted text loses its end", "abc", -1, smile + "xyz", "abc" + smile + "x"},
        {"pasted at the start", "bcd", 0, smile + smile + "x", smile + smile + "bcd"},
    };
    // Gives the plain edit box the limit that combo box 32 has from the template, so one table
    // serves both.
    Under->LimitText(31, 5);
    for (QLineEdit* edit : {Item<QLineEdit>(31), Item<SimpleComboBox>(32)->EditField()}) {
        for (const Case& c : cases) {
            edit->setText(c.Before);
            if (!c.Inserted.isEmpty()) {
                // The cursor position counts 16-bit units. The rows that set one place it before
                // any emoji, where units and characters agree.
                if (c.Cursor >= 0)
                    edit->setCursorPosition(c.Cursor);
                else
                    edit->end(false);
                edit->insert(c.Inserted);
            }
            EXPECT_EQ(edit->text(), c.After) << c.What;
            EXPECT_EQ(edit->text().toStdString(), c.After.toStdString()) << c.What;
            const QString text = edit->text();
            // A high surrogate in last place would be the first half of an emoji whose second half
            // had been cut off.
            EXPECT_FALSE(!text.isEmpty() && text.back().isHighSurrogate()) << c.What;
        }
    }
}

TEST_F(EveryKind, SimpleComboBoxShowsItsListAndLimitsItsEditField)
{
    auto* combo = Item<SimpleComboBox>(32);
    // Asks whether the list would be visible if the combo box were. The dialog is not shown, so
    // isVisible() would be false in any case.
    EXPECT_TRUE(combo->List()->isVisibleTo(combo));
    EXPECT_EQ(combo->List()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QTest::keyClicks(combo->EditField(), "abcdefgh");
    EXPECT_EQ(Under->GetDlgItemText(32, 100), "abcde");
}

TEST_F(EveryKind, AutoCheckBoxTicksAndUnticksItself)
{
    auto* box = Item<QCheckBox>(15);
    box->click();
    EXPECT_EQ(Under->IsDlgButtonChecked(15), BST_CHECKED);
    box->click();
    EXPECT_EQ(Under->IsDlgButtonChecked(15), BST_UNCHECKED);
}

TEST_F(EveryKind, AutoRadioButtonsSwitchWithinTheirGroupOnly)
{
    // Switched on in the other group as a witness: if clicks on 20 and 21 reached beyond their own
    // pair, this check would be lost.
    Under->CheckDlgButton(23, BST_CHECKED);
    Item<QAbstractButton>(20)->click();
    EXPECT_EQ(Under->IsDlgButtonChecked(20), BST_CHECKED);
    Item<QAbstractButton>(21)->click();
    EXPECT_EQ(Under->IsDlgButtonChecked(20), BST_UNCHECKED);
    EXPECT_EQ(Under->IsDlgButtonChecked(21), BST_CHECKED);
    // Clicking the one that is on leaves it on; the other group is untouched.
    Item<QAbstractButton>(21)->click();
    EXPECT_EQ(Under->IsDlgButtonChecked(21), BST_CHECKED);
    EXPECT_EQ(Under->IsDlgButtonChecked(23), BST_CHECKED);
}

// The click alone changes nothing for this kind of button; the check moves when the program calls
// CheckRadioButton, which also clears the other button of the range.
TEST_F(EveryKind, ProgramSwitchedRadioButtonIgnoresTheClickItself)
{
    Under->CheckRadioButton(23, 24, 23);
    Item<QAbstractButton>(24)->click();
    EXPECT_EQ(Under->IsDlgButtonChecked(23), BST_CHECKED);
    EXPECT_EQ(Under->IsDlgButtonChecked(24), BST_UNCHECKED);
    Under->CheckRadioButton(23, 24, 24);
    EXPECT_EQ(Under->IsDlgButtonChecked(23), BST_UNCHECKED);
    EXPECT_EQ(Under->IsDlgButtonChecked(24), BST_CHECKED);
}

TEST_F(EveryKind, RadioGroupCanBeSwitchedAllOff)
{
    Item<QAbstractButton>(20)->click();
    // 0 is not an id between 20 and 21, so no button is switched on and both end up off. Qt
    // refuses to uncheck the checked button of an exclusive group directly, which makes this a
    // case of its own.
    Under->CheckRadioButton(20, 21, 0);
    EXPECT_EQ(Under->IsDlgButtonChecked(20), BST_UNCHECKED);
    EXPECT_EQ(Under->IsDlgButtonChecked(21), BST_UNCHECKED);
}

TEST_F(EveryKind, IconComesFromTheIconSourceAtIconSize)
{
    QLabel* icon = nullptr;
    // The icon has no id to ask for, so it is found as the label that carries a pixmap.
    for (QLabel* label : Under->findChildren<QLabel*>()) {
        if (!label->pixmap().isNull())
            icon = label;
    }
    ASSERT_NE(icon, nullptr);
    // The template gives the icon an extent of 0 by 0, so its size has to come from
    // DialogIconSize.
    EXPECT_EQ(icon->size(), QSize(DialogIconSize, DialogIconSize));
    EXPECT_EQ(icon->pixmap().toImage().pixelColor(5, 5), QColor(Qt::red));
}

TEST_F(EveryKind, DropDownListTakesTheFieldHeightAndStartsWithNothingChosen)
{
    auto* list = Item<QComboBox>(33);
    EXPECT_FALSE(list->isEditable());
    // The template's height of 60 units is not used for the closed field, which takes the height
    // Qt proposes.
    EXPECT_EQ(list->height(), list->sizeHint().height());
    EXPECT_EQ(Under->AddString(33, "Physical"), 0);
    // A QComboBox selects the first item added to it by default; here the selection must stay
    // empty until someone chooses.
    EXPECT_EQ(Under->GetCurSel(33), CB_ERR);
}

TEST_F(EveryKind, GroupBoxAndFrameLetClicksThroughToTheControlsOverThem)
{
    QWidget* push = Under->GetDlgItem(13);
    // The push button lies within the rectangle of group box 12. If the box caught the mouse,
    // childAt could return it instead of the button.
    EXPECT_EQ(Under->childAt(push->geometry().center()), push);
    EXPECT_TRUE(Item<QGroupBox>(12)->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(Item<QFrame>(35)->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST(DialogControls, SharedIdAddressesTheControlRatherThanItsGroupBox)
{
    // Both controls have the id 106 and the group box comes first, so a search that took the first
    // match would return the box.
    DialogTemplate shared{"Print", "Helv", 8, DialogCaption, {0, 0, 120, 60},
                          {
                              {106, ControlKind::GroupBox, "Print", {2, 2, 100, 40}},
                              {106, ControlKind::AutoRadioButton, "&Full page", {6, 12, 80, 10}},
                          }};
    TestDialog dialog(shared, nullptr);
    EXPECT_NE(dynamic_cast<QAbstractButton*>(dialog.GetDlgItem(106)), nullptr);
    dialog.EnableWindow(106, false);
    EXPECT_FALSE(dialog.GetDlgItem(106)->isEnabled());
    // The radio button was disabled through the shared id; the box must not have been disabled
    // along with it or in its place.
    EXPECT_TRUE(dialog.findChild<QGroupBox*>()->isEnabled());
}

// A doubled ampersand stands for a literal one. A carriage return with its line feed counts as one
// break, so two pairs give two newlines, and a carriage return alone gives one as well.
TEST(StaticTextForDisplay, DropsMnemonicMarksAndBreaksLinesAtCarriageReturns)
{
    EXPECT_EQ(StaticTextForDisplay("&Name"), QStringLiteral("Name"));
    EXPECT_EQ(StaticTextForDisplay("Fish && chips"), QStringLiteral("Fish & chips"));
    EXPECT_EQ(StaticTextForDisplay("lost.\r\n\r\nDo you"), QStringLiteral("lost.\n\nDo you"));
    EXPECT_EQ(StaticTextForDisplay("one\rtwo"), QStringLiteral("one\ntwo"));
}

} // namespace
