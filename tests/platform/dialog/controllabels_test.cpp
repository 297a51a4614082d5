#include "platform/dialog/controllabels.h"
#include "platform/dialog/dialog.h"
#include "platform/window/accessibleroles.h"

#include "dialogs/templates/peopletemplate.h"
#include "dialogs/templates/viewtemplate.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Looks a control up by id and hands back its entry in labels through the pointer. Both results
// refer into the caller's dialog and vector, which must outlive them.
const ControlTemplate& Control(const DialogTemplate& dialog, int id, const ControlLabel** label,
                               const std::vector<ControlLabel>& labels)
{
    for (std::size_t i = 0; i < dialog.Controls.size(); ++i) {
        // Group boxes share ids with controls on some dialogs; the control is wanted.
        if (dialog.Controls[i].Id == id && dialog.Controls[i].Kind != ControlKind::GroupBox) {
            *label = &labels[i];
            return dialog.Controls[i];
        }
    }
    // A reference has to be returned even when the id is missing, so the failure is recorded and
    // the first control stands in. This needs a dialog with at least one control.
    ADD_FAILURE() << "no control " << id;
    *label = &labels[0];
    return dialog.Controls[0];
}

// Each field is named by the words beside it on the program's own dialogs, and
// every control in a group box carries its caption.
TEST(ControlLabels, NameFieldsByTheTextBesideThemOnTheProgramsDialogs)
{
    struct Case {
        // A function pointer, so that each case builds its own template when its turn comes.
        DialogTemplate (*Template)();
        int Id;
        const char* Name;
        const char* Group;
    };
    const Case cases[] = {
        {PeopleTemplate, 105, "Name", ""},
        {PeopleTemplate, 106, "Day", "Date of birth"},
        {PeopleTemplate, 107, "Month", "Date of birth"},
        {PeopleTemplate, 108, "Year", "Date of birth"},
        {ViewTemplate, 117, "Day", "Go to"},
        {ViewTemplate, 118, "Month", "Go to"},
        {ViewTemplate, 119, "Year", "Go to"},
        {ViewTemplate, 111, "Period visible", "Period visible"}, // the days count stands to its right
        {ViewTemplate, 104, "Colours", "Colours"},               // its dropped height passes the group
        {ViewTemplate, 113, "", "Curves"},                       // a radio button has its own text
    };
    for (const auto& c : cases) {
        const DialogTemplate dialog = c.Template();
        const std::vector<ControlLabel> labels = ControlLabels(dialog);
        // Must hold before Control is called, since that uses the index of a control to pick its
        // label.
        ASSERT_EQ(labels.size(), dialog.Controls.size());
        const ControlLabel* label = nullptr;
        // Called for the label it sets; the returned control is not used.
        Control(dialog, c.Id, &label, labels);
        EXPECT_EQ(label->Name, c.Name) << dialog.Caption << " " << c.Id;
        EXPECT_EQ(label->Group, c.Group) << dialog.Caption << " " << c.Id;
    }
}

TEST(ControlLabels, TakeTheNearestLabelAboveOrBefore)
{
    // The rectangles decide the outcome. Title ends at 6 + 18 = 24, just before its field at 27.
    // Near above ends at 58 + 8 = 66, just over the field at 68, while Far above ends at 38. After
    // it begins at 70, to the right of a field that ends at 66.
    const DialogTemplate dialog{
        "Fields",
        "Helv",
        8,
        DialogCaption,
        {0, 0, 200, 100},
        {
            {1, ControlKind::StaticText, "&Title:", {6, 18, 18, 8}},
            {2, ControlKind::Edit, "", {27, 16, 100, 12}},
            {3, ControlKind::StaticText, "Far above", {6, 30, 60, 8}},
            {4, ControlKind::StaticText, "Near above", {6, 58, 60, 8}},
            {5, ControlKind::Edit, "", {6, 68, 60, 12}},
            {6, ControlKind::StaticText, "After it", {70, 84, 60, 8}},
            {7, ControlKind::Edit, "", {6, 84, 60, 12}},
        },
    };
    const std::vector<ControlLabel> labels = ControlLabels(dialog);
    // The ampersand that marks the shortcut key and the closing colon are not part of the name.
    EXPECT_EQ(labels[1].Name, "Title");
    // Label is the position in the control list, not the control's id: the Title text has id 1 but
    // position 0.
    EXPECT_EQ(labels[1].Label, 0u);
    EXPECT_EQ(labels[4].Name, "Near above");
    // A text to the right of a field does not name it, so the name stays empty and Label holds
    // NoLabel.
    EXPECT_EQ(labels[6].Name, "");
    EXPECT_EQ(labels[6].Label, ControlLabel::NoLabel);
}

// Adds nothing to Dialog but its inherited constructors, so the controls are examined as the base
// class builds them.
class ShownDialog final : public Dialog {
public:
    using Dialog::Dialog;
};

// What a screen reader is told about the built controls.
TEST(AccessibleControls, FieldsAreNamedAndRadioButtonsAreRadioButtons)
{
    InstallAccessibleRoles();
    ShownDialog dialog(ViewTemplate(), nullptr);
    struct Case {
        int Id;
        QAccessible::Role Role;
        const char* Name;
        const char* Description;
    };
    const Case cases[] = {
        // An empty field says so after its group.
        {117, QAccessible::EditableText, "Day", "Go to, empty"},
        {119, QAccessible::EditableText, "Year", "Go to, empty"},
        {111, QAccessible::ScrollBar, "Period visible", "Period visible"},
        {104, QAccessible::ComboBox, "Colours", "Colours"},
        {113, QAccessible::RadioButton, "Thin solid", "Curves"},
        {115, QAccessible::RadioButton, "Broken", "Curves"},
        {101, QAccessible::CheckBox, "Legend", "Show"},
    };
    for (const auto& c : cases) {
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(dialog.GetDlgItem(c.Id));
        ASSERT_NE(control, nullptr) << c.Id;
        EXPECT_EQ(control->role(), c.Role) << c.Id;
        EXPECT_EQ(control->text(QAccessible::Name).toStdString(), c.Name) << c.Id;
        EXPECT_EQ(control->text(QAccessible::Description).toStdString(), c.Description) << c.Id;
    }
    dialog.SetDlgItemText(117, "12");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(dialog.GetDlgItem(117))->text(QAccessible::Description).toStdString(),
              "Go to");
    // A radio button tells whether it is the one chosen.
    dialog.CheckRadioButton(113, 115, 114);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(dialog.GetDlgItem(114))->state().checked);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(dialog.GetDlgItem(113))->state().checked);
    // The colour list's value is its item, its name the group's.
    QAccessibleInterface* colours = QAccessible::queryAccessibleInterface(dialog.GetDlgItem(104));
    EXPECT_EQ(colours->text(QAccessible::Value), static_cast<QComboBox*>(dialog.GetDlgItem(104))->currentText());
}

} // namespace

// A field reached by Tab has its text chosen after its focus is told to a screen
// reader; a key typed at once, before that, still replaces the text.
TEST(AccessibleControls, TypingRightAfterTabReplacesTheFieldsText)
{
    ShownDialog dialog(ViewTemplate(), nullptr);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    dialog.SetDlgItemText(117, "12");
    auto* day = static_cast<QLineEdit*>(dialog.GetDlgItem(117));
    day->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(day, "7");
    EXPECT_EQ(day->text(), QStringLiteral("7"));
    // Left alone, the text is chosen once the events have run.
    dialog.GetDlgItem(118)->setFocus(Qt::TabFocusReason);
    auto* month = static_cast<QLineEdit*>(dialog.GetDlgItem(118));
    month->setText(QStringLiteral("5"));
    day->setFocus(Qt::BacktabFocusReason);
    QTRY_COMPARE(day->selectedText(), QStringLiteral("7"));
}
