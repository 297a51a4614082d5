#include "platform/dialog/dialogbuilder.h"

#include "platform/dialog/controllabels.h"
#include "platform/dialog/dialogradiobutton.h"
#include "platform/dialog/dialogstatictext.h"
#include "platform/dialog/dropdownlist.h"
#include "platform/dialog/simplecombobox.h"
#include "platform/dialog/textlimitvalidator.h"
#include "platform/qtconversions.h"
#include "platform/window/accessibleroles.h"
#include "platform/window/scrollbar.h"

#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QCheckBox>
#include <QStringList>

#include <algorithm>

namespace {

std::function<QIcon(std::string_view)> IconSource;

QString ToQt(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A dialog's buttons answer their mnemonics through the dialog's keyboard
// handling, at once; the toolkit's own mnemonic shortcut would click a second
// time, later.
void DropToolkitMnemonic(QAbstractButton& button)
{
    button.setShortcut(QKeySequence());
}

QWidget* MakeControl(QWidget& dialog, const ControlTemplate& control)
{
    const QString text = ToQt(control.Text);
    switch (control.Kind) {
    case ControlKind::StaticText: {
        auto* label = new DialogStaticText(StaticTextForDisplay(control.Text), &dialog);
        label->setAlignment(((control.Style & StyleCentred) != 0 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
        label->setProperty("DialogText", text);
        return label;
    }
    case ControlKind::BlackFrame: {
        auto* frame = new QFrame(&dialog);
        frame->setFrameStyle(QFrame::Box | QFrame::Plain);
        frame->setLineWidth(1);
        QPalette palette = frame->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        frame->setPalette(palette);
        frame->setAttribute(Qt::WA_TransparentForMouseEvents);
        return frame;
    }
    case ControlKind::GroupBox: {
        auto* group = new QGroupBox(text, &dialog);
        // The frame lies behind the controls placed in it and must not take their clicks.
        group->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The caption stands on the frame's top line, half a line below the top of
        // the box, as the templates were laid out for.
        const int half = QFontMetrics(dialog.font()).height() / 2;
        group->setStyleSheet(QStringLiteral("QGroupBox { border: 1px solid palette(mid); margin-top: %1px; }"
                                            "QGroupBox::title { subcontrol-origin: margin; left: %2px; padding: 0 2px; }")
                                 .arg(half)
                                 .arg(half));
        return group;
    }
    case ControlKind::PushButton:
    case ControlKind::DefPushButton: {
        auto* button = new QPushButton(text, &dialog);
        // A focused push button is the one Enter presses, as the dialog's keyboard
        // handling decides; the toolkit's own default button stays out of it.
        button->setAutoDefault(false);
        button->setDefault(control.Kind == ControlKind::DefPushButton);
        DropToolkitMnemonic(*button);
        return button;
    }
    case ControlKind::AutoCheckBox: {
        auto* box = new QCheckBox(text, &dialog);
        DropToolkitMnemonic(*box);
        return box;
    }
    case ControlKind::AutoRadioButton:
    case ControlKind::RadioButton: {
        auto* radio = new DialogRadioButton(
            text, control.Kind == ControlKind::AutoRadioButton ? RadioSwitching::Automatic : RadioSwitching::ByProgram,
            &dialog);
        DropToolkitMnemonic(*radio);
        return radio;
    }
    case ControlKind::Edit: {
        auto* edit = new QLineEdit(text, &dialog);
        if ((control.Style & StyleCentred) != 0)
            edit->setAlignment(Qt::AlignHCenter);
        if ((control.Style & StyleUpperCase) != 0)
            TextLimitOf(*edit).SetUpperCase(true);
        if (control.TextLimit > 0)
            TextLimitOf(*edit).SetLimit(control.TextLimit);
        return edit;
    }
    case ControlKind::SimpleComboBox: {
        auto* combo = new SimpleComboBox(&dialog);
        combo->SetText(control.Text);
        combo->LimitText(control.TextLimit);
        return combo;
    }
    case ControlKind::DropDownList: {
        return new DropDownList(&dialog);
    }
    case ControlKind::HorizontalScrollBar: {
        auto* bar = new ScrollBar(&dialog);
        bar->TakeFocus(); // a dialog's bar is a control the keys can reach
        bar->SetScrollRange(0, 100);
        bar->setSingleStep(1);
        bar->setPageStep(1);
        return bar;
    }
    case ControlKind::Icon: {
        auto* icon = new QLabel(&dialog);
        const QIcon picture = DialogIcon(control.Text);
        if (!picture.isNull())
            icon->setPixmap(picture.pixmap(DialogIconSize, DialogIconSize));
        return icon;
    }
    }
    return nullptr;
}

void Place(QWidget& widget, const ControlTemplate& control, const DialogBaseUnits& base)
{
    const QRect place = ToQRect(MapDialogRect(control.Place, base));
    switch (control.Kind) {
    case ControlKind::DropDownList: {
        auto& list = static_cast<QComboBox&>(widget);
        const int fieldHeight = list.sizeHint().height();
        widget.setGeometry(place.x(), place.y(), place.width(), fieldHeight);
        // The rest of the template's height is what the dropped list shows.
        const int rowHeight = QFontMetrics(list.font()).height() + 2;
        list.setMaxVisibleItems(std::max(1, (place.height() - fieldHeight) / std::max(1, rowHeight)));
        return;
    }
    case ControlKind::Icon:
        widget.setGeometry(place.x(), place.y(), DialogIconSize, DialogIconSize);
        return;
    case ControlKind::AutoCheckBox:
    case ControlKind::AutoRadioButton:
    case ControlKind::RadioButton:
        // The toolkit's check mark and its gap are wider than the old ones the
        // widths were laid out for; the text is not cut off for that.
        widget.setGeometry(place.x(), place.y(), std::max(place.width(), widget.sizeHint().width()), place.height());
        return;
    default:
        widget.setGeometry(place);
        return;
    }
}

// A screen reader says nothing of an empty edit field but its name, so the field's
// description ends with "empty" while it is: "Date of birth, empty".
void DescribeWhileEmpty(QLineEdit& edit, const QString& group)
{
    const auto describe = [&edit, group](const QString& text) {
        const QString empty = QStringLiteral("empty");
        edit.setAccessibleDescription(!text.isEmpty() ? group
                                      : group.isEmpty() ? empty
                                                        : group + QStringLiteral(", ") + empty);
    };
    describe(edit.text());
    QObject::connect(&edit, &QLineEdit::textChanged, &edit, describe);
}

// Gives each control the name a sighted user reads beside it, and the caption of
// its group as its description; a field's label becomes its buddy, which the
// accessibility bridge reports as the field's labelling relation.
void NameControls(const DialogTemplate& dialogTemplate, const std::vector<DialogControl>& controls)
{
    const std::vector<ControlLabel> labels = ControlLabels(dialogTemplate);
    for (std::size_t i = 0; i < controls.size() && i < labels.size(); ++i) {
        const ControlLabel& label = labels[i];
        QWidget* widget = controls[i].Widget;
        // The toolkit looked at the control while it was being made, and took a
        // radio button outside its groups for a check box.
        RenewAccessibleInterface(*widget);
        if (!label.Group.empty())
            widget->setAccessibleDescription(ToQt(label.Group));
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            DescribeWhileEmpty(*edit, ToQt(label.Group));
        if (label.Name.empty())
            continue;
        widget->setAccessibleName(ToQt(label.Name));
        if (label.Label != ControlLabel::NoLabel && label.Label < controls.size())
            static_cast<QLabel*>(controls[label.Label].Widget)->setBuddy(widget);
        if (controls[i].Kind == ControlKind::SimpleComboBox) {
            auto* combo = static_cast<SimpleComboBox*>(widget);
            combo->EditField()->setAccessibleName(ToQt(label.Name));
            combo->List()->setAccessibleName(ToQt(label.Name));
            DescribeWhileEmpty(*combo->EditField(), ToQt(label.Group));
        }
    }
}

bool IsRadio(ControlKind kind)
{
    return kind == ControlKind::AutoRadioButton || kind == ControlKind::RadioButton;
}

} // namespace

QFont DialogFontOf(const DialogTemplate& dialogTemplate)
{
    QFont font;
    const std::string& name = dialogTemplate.FontName;
    if (name.empty() || name == "Helv" || name == "MS Sans Serif" || name == "System") {
        font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("Helvetica"),
                          QStringLiteral("DejaVu Sans")});
        font.setStyleHint(QFont::SansSerif);
    } else {
        font.setFamilies({ToQt(name)});
    }
    font.setPointSize(dialogTemplate.FontPointSize > 0 ? dialogTemplate.FontPointSize : 8);
    return font;
}

std::vector<DialogControl> BuildDialogControls(QWidget& dialog, const DialogTemplate& dialogTemplate,
                                               const DialogBaseUnits& base)
{
    std::vector<DialogControl> controls;
    controls.reserve(dialogTemplate.Controls.size());
    std::vector<DialogRadioButton*> group;
    auto closeGroup = [&group] {
        for (DialogRadioButton* radio : group)
            radio->SetGroup(group);
        group.clear();
    };
    for (const ControlTemplate& control : dialogTemplate.Controls) {
        QWidget* widget = MakeControl(dialog, control);
        Place(*widget, control, base);
        if (IsRadio(control.Kind))
            group.push_back(static_cast<DialogRadioButton*>(widget));
        else
            closeGroup();
        controls.push_back({control.Id, control.Kind, widget});
    }
    closeGroup();
    NameControls(dialogTemplate, controls);
    // Group boxes are drawn behind everything, whatever their place in the template.
    for (const DialogControl& control : controls) {
        if (control.Kind == ControlKind::GroupBox)
            control.Widget->lower();
    }
    return controls;
}

QString StaticTextForDisplay(std::string_view text)
{
    QString shown;
    const QString source = ToQt(text);
    for (qsizetype i = 0; i < source.size(); ++i) {
        const QChar c = source.at(i);
        if (c == u'&') {
            if (i + 1 < source.size() && source.at(i + 1) == u'&') {
                shown += u'&';
                ++i;
            }
            continue;
        }
        if (c == u'\r') {
            shown += u'\n';
            if (i + 1 < source.size() && source.at(i + 1) == u'\n')
                ++i;
            continue;
        }
        shown += c;
    }
    return shown;
}

void SetDialogIconSource(std::function<QIcon(std::string_view)> source)
{
    IconSource = std::move(source);
}

QIcon DialogIcon(std::string_view name)
{
    return IconSource ? IconSource(name) : QIcon();
}
