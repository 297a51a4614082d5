#include "platform/window/accessibleroles.h"

#include "platform/dialog/dialogradiobutton.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QAbstractItemView>
#include <QVariant>

#include <algorithm>

namespace {

QString WithoutMnemonic(QString text)
{
    // "&&" stands for one "&"; a lone "&" marks the mnemonic letter.
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'&') {
            if (i + 1 < text.size() && text.at(i + 1) == u'&') {
                plain += u'&';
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

    QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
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
        addControllingSignal(QStringLiteral("toggled(bool)"));
    }

    QAccessible::State state() const override
    {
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
    QString Key() const override { return widget()->property(AccessibleKeyProperty).toString(); }
};

class WindowAccessible final : public QAccessibleWidget {
public:
    explicit WindowAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Window)
    {
    }
};

// The item shown is also the list's text, read-only: a screen reader reads a
// drop-down list's item from its text where the list offers no selection.
class DropDownListAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit DropDownListAccessible(QComboBox* list)
        : QAccessibleWidget(list, QAccessible::ComboBox)
    {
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

    // The dropped list, as the toolkit's own combo box gives it.
    int childCount() const override { return List()->view() != nullptr ? 1 : 0; }
    QAccessibleInterface* child(int index) const override
    {
        if (index == 0 && List()->view() != nullptr)
            return QAccessible::queryAccessibleInterface(List()->view());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child != nullptr && List()->view() != nullptr && child->object() == List()->view() ? 0 : -1;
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
        if (actionName == showMenuAction() || actionName == pressAction())
            List()->showPopup();
        else
            QAccessibleWidget::doAction(actionName);
    }
};

QAccessibleInterface* ProgramInterfaces(const QString& className, QObject* object)
{
    if (object == nullptr || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("QRadioButton") && dynamic_cast<DialogRadioButton*>(widget) != nullptr)
        return new RadioButtonAccessible(widget);
    if (className == QLatin1String("QAbstractButton") && widget->property(AccessibleKeyProperty).isValid())
        return new KeyedButtonAccessible(widget);
    // A drop-down list without a name still reads as its item, as before.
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
    QAccessible::installFactory(ProgramInterfaces);
}

void RenewAccessibleInterface(QWidget& widget)
{
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}
