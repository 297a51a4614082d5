#include "platform/window/accessibleroles.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QAbstractItemView>
#include <QVariant>

#include <algorithm>

namespace {

// Turns "&Save && Close" into "Save & Close"; a lone "&" at the very end is dropped too.
QString WithoutMnemonic(QString text)
{
    // "&&" stands for one "&"; a lone "&" marks the mnemonic letter.
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'&') {
            if (i + 1 < text.size() && text.at(i + 1) == u'&') {
                plain += u'&';
                // Steps over the second "&" of the pair, which would otherwise be read as a mark
                // of its own.
                ++i;
            }
            continue;
        }
        plain += text.at(i);
    }
    return plain;
}

// A button that a screen reader can press, by its "Press" action or by its key.
class PressableButtonAccessible : public QAccessibleWidget {
public:
    PressableButtonAccessible(QWidget* widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role)
    {
    }

    // The unchecked cast relies on ProgramInterfaces, which makes the derived interfaces only for
    // widgets whose class chain includes a button class. A new subclass must keep to that.
    QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        // An accessible name set on the widget wins; the caption serves only when there is none.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return WithoutMnemonic(Button()->text());
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override
    {
        if (actionName == pressAction())
            Button()->click();
        else
            QAccessibleWidget::doAction(actionName);
    }

    QStringList keyBindingsForAction(const QString& actionName) const override
    {
        if (actionName == pressAction())
            return {Key()};
        return QAccessibleWidget::keyBindingsForAction(actionName);
    }

protected:
    // The key that presses the button, as a reader names it ("Alt+L").
    virtual QString Key() const = 0;
};

class RadioButtonAccessible final : public PressableButtonAccessible {
public:
    explicit RadioButtonAccessible(QWidget* widget)
        : PressableButtonAccessible(widget, QAccessible::RadioButton)
    {
        // Qt reports the objects connected to a controlling signal as controlled by this button.
        addControllingSignal(QStringLiteral("toggled(bool)"));
    }

    QAccessible::State state() const override
    {
        // The general widget state knows nothing of checking, so both flags are added here.
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = Button()->isChecked();
        return s;
    }

protected:
    // The letter marked in the button's text, pressed with Alt.
    QString Key() const override
    {
        const QString text = Button()->text();
        // Pairs are skipped by the same rule as in WithoutMnemonic, so "A && &b" gives "Alt+B".
        // The loop ends before the last character, as a final "&" has no letter to mark; a text
        // without a mark gives an empty string.
        for (qsizetype i = 0; i + 1 < text.size(); ++i) {
            if (text.at(i) == u'&') {
                if (text.at(i + 1) == u'&') {
                    ++i;
                    continue;
                }
                return QStringLiteral("Alt+") + text.at(i + 1).toUpper();
            }
        }
        return {};
    }
};

// A tool button whose key is a plain letter of the main window (P for People),
// given to it as a property.
class KeyedButtonAccessible final : public PressableButtonAccessible {
public:
    explicit KeyedButtonAccessible(QWidget* widget)
        : PressableButtonAccessible(widget, QAccessible::Button)
    {
        addControllingSignal(QStringLiteral("clicked()"));
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Accelerator)
            return Key();
        return PressableButtonAccessible::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.pressed = Button()->isDown();
        return s;
    }

protected:
    // Read afresh each time, so a changed key is reported without a new interface. Only the
    // property's presence is tested when the interface is made.
    QString Key() const override { return widget()->property(AccessibleKeyProperty).toString(); }
};

// Changes the role alone; everything else comes from QAccessibleWidget.
class WindowAccessible final : public QAccessibleWidget {
public:
    explicit WindowAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Window)
    {
    }
};

const QString ChosenItemName = QStringLiteral("ChosenItem");

QObject* ChosenItemOf(const QComboBox& list)
{
    return list.findChild<QObject*>(ChosenItemName, Qt::FindDirectChildrenOnly);
}

// A closed list whose item changes by the keys tells a screen reader of the new
// item as a part of the list that has the focus, made afresh for each change: the
// toolkit's notice of the change asks the reader for a selection it cannot give.
void TellChosenItem(QComboBox& list)
{
    delete ChosenItemOf(list);
    if (!list.hasFocus() || (list.view() != nullptr && list.view()->isVisible()))
        return;
    auto* item = new QObject(&list);
    item->setObjectName(ChosenItemName);
    item->setProperty("words", list.currentText());
    QAccessibleEvent focus(item, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

void FollowChosenItem(QComboBox& list)
{
    const char* const following = "FollowsChosenItem";
    if (list.property(following).toBool())
        return;
    list.setProperty(following, true);
    QObject::connect(&list, &QComboBox::currentIndexChanged, &list, [&list] { TellChosenItem(list); });
}

class ChosenItemAccessible final : public QAccessibleObject {
public:
    explicit ChosenItemAccessible(QObject* item)
        : QAccessibleObject(item)
    {
    }

    QComboBox& List() const { return *static_cast<QComboBox*>(object()->parent()); }

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(&List()); }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    // A plain part: a reader says the item's words alone.
    QAccessible::Role role() const override { return QAccessible::Client; }
    QRect rect() const override { return QRect(List().mapToGlobal(QPoint(0, 0)), List().size()); }
    QWindow* window() const override { return List().window()->windowHandle(); }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? object()->property("words").toString() : QString();
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.focusable = true;
        s.focused = List().hasFocus();
        s.readOnly = true;
        return s;
    }
};

// The item shown is also the list's text, read-only: a screen reader reads a
// drop-down list's item from its text where the list offers no selection.
class DropDownListAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit DropDownListAccessible(QComboBox* list)
        : QAccessibleWidget(list, QAccessible::ComboBox)
    {
        FollowChosenItem(*list);
    }

    QComboBox* List() const { return static_cast<QComboBox*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The text interface: the item shown, with no caret of its own and no selection.
    QString text(int startOffset, int endOffset) const override
    {
        return List()->currentText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(List()->currentText().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return rect(); }
    int offsetAtPoint(const QPoint&) const override { return 0; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = std::max(offset, characterCount());
        return {};
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return List()->currentText();
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return List()->currentText();
        return QAccessibleWidget::text(t);
    }

    // The dropped list, as the toolkit's own combo box gives it, and after it the
    // item last chosen by the keys.
    int childCount() const override
    {
        return (List()->view() != nullptr ? 1 : 0) + (ChosenItemOf(*List()) != nullptr ? 1 : 0);
    }
    QAccessibleInterface* child(int index) const override
    {
        const int views = List()->view() != nullptr ? 1 : 0;
        if (index < views)
            return QAccessible::queryAccessibleInterface(List()->view());
        QObject* item = ChosenItemOf(*List());
        return index == views && item != nullptr ? QAccessible::queryAccessibleInterface(item) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (child == nullptr)
            return -1;
        const int views = List()->view() != nullptr ? 1 : 0;
        if (views == 1 && child->object() == List()->view())
            return 0;
        QObject* item = ChosenItemOf(*List());
        return item != nullptr && child->object() == item ? views : -1;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = List()->view() != nullptr && List()->view()->isVisible();
        return s;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override
    {
        // Both actions open the list, and neither chooses an item.
        if (actionName == showMenuAction() || actionName == pressAction())
            List()->showPopup();
        else
            QAccessibleWidget::doAction(actionName);
    }
};

QAccessibleInterface* ProgramInterfaces(const QString& className, QObject* object)
{
    if (object != nullptr && className == QLatin1String("QObject") && object->objectName() == ChosenItemName &&
        qobject_cast<QComboBox*>(object->parent()) != nullptr)
        return new ChosenItemAccessible(object);
    if (object == nullptr || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("QRadioButton") && widget->property(ProgramRadioButtonProperty).isValid())
        return new RadioButtonAccessible(widget);
    if (className == QLatin1String("QAbstractButton") && widget->property(AccessibleKeyProperty).isValid())
        return new KeyedButtonAccessible(widget);
    // A drop-down list without a name reads as its item.
    if (className == QLatin1String("QComboBox") && !static_cast<QComboBox*>(widget)->isEditable())
        return new DropDownListAccessible(static_cast<QComboBox*>(widget));
    // Reached only by windows of no more special kind than a plain widget.
    if (className == QLatin1String("QWidget") && widget->isWindow())
        return new WindowAccessible(widget);
    return nullptr;
}

} // namespace

void InstallAccessibleRoles()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // Qt asks the factory installed last first, so this one answers ahead of those installed
    // before it.
    QAccessible::installFactory(ProgramInterfaces);
}

void RenewAccessibleInterface(QWidget& widget)
{
    // The query makes an interface if there is none yet, and the deletion takes it out of Qt's
    // cache either way. Interface pointers fetched for this widget earlier are invalid afterwards;
    // the widget itself is untouched.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}
