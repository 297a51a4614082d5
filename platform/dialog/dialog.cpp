/*
 * Runs a template-built dialog on top of QDialog, with resource-style ids, notification codes and
 * list calls over Qt widgets. The constructor builds the controls, joins their signals to Notify
 * or Scroll and puts the dialog's event filter on them, so that keys and focus changes pass the
 * dialog before the control. Notify leads to Command, which runs the handler bound to an id and
 * code, or closes the dialog on an unhandled OK or Cancel. Execute and Create place the dialog,
 * run the setup once and then show it; EndDialog stores the result. Changes the program makes to a
 * drop-down list set ProgramChange, which mutes that list's notifications.
 */
#include "platform/dialog/dialog.h"

#include "platform/dialog/dialogbuilder.h"
#include "platform/dialog/dialogradiobutton.h"
#include "platform/dialog/dropdownlist.h"
#include "platform/dialog/simplecombobox.h"
#include "platform/dialog/textlimitvalidator.h"
#include "platform/gdi/paintdevicecontext.h"
#include "platform/utf8.h"
#include "platform/window/fixedframe.h"
#include "platform/window/ownedwindow.h"
#include "platform/window/scrollbar.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPen>
#include <QPointer>
#include <QScopedValueRollback>


namespace {

// An edit field that gets the focus by Tab or by its label's letter selects its
// text itself as it takes the focus, and the toolkit tells assistive technology
// of that selection before it tells of the focus: a screen reader then moves to
// the field without naming it. Such a focus is handed to the field as a plain
// one, and its text is selected once the focus has been told, or before any key
// reaches the field, whichever comes first, so that typing still replaces it.
bool SelectsOnFocus(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}


QString ToQt(std::string_view text)
{
    // The length goes along with the pointer, so the view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The kinds whose widget may be cast to QAbstractButton; the casts are static, so a kind added
// here must have such a widget.
bool IsButton(ControlKind kind)
{
    switch (kind) {
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
    case ControlKind::AutoCheckBox:
    case ControlKind::AutoRadioButton:
    case ControlKind::RadioButton:
        return true;
    default:
        return false;
    }
}

// The buttons a mnemonic or Enter presses directly; the other button kinds are clicked instead,
// which also changes their tick.
bool IsPushButton(ControlKind kind)
{
    return kind == ControlKind::PushButton || kind == ControlKind::DefPushButton;
}

// The letter after the first single "&" of a control's text, in lower case; null
// when the text has none.
QChar MnemonicOf(const QString& text)
{
    // Stopping one short of the end means that a lone "&" as the last character marks nothing.
    // "Save && E&xit" gives x: the pair is skipped whole, then the single "&" before the x is
    // found.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != u'&')
            continue;
        if (text.at(i + 1) == u'&') {
            // Steps over the second "&" too, or it would be taken for a mark of its own.
            ++i;
            continue;
        }
        return text.at(i + 1).toLower();
    }
    return {};
}

// The text a control was given, with its mnemonic marks.
QString OriginalText(const DialogControl& control)
{
    // A static text keeps its marked text in a property, because its label shows a converted form.
    // Group boxes and buttons still hold the marks in their own text. Other kinds give an empty
    // string, and so have no mnemonic.
    switch (control.Kind) {
    case ControlKind::StaticText:
        return control.Widget->property("DialogText").toString();
    case ControlKind::GroupBox:
        return static_cast<QGroupBox*>(control.Widget)->title();
    default:
        if (IsButton(control.Kind))
            return static_cast<QAbstractButton*>(control.Widget)->text();
        return {};
    }
}

} // namespace

Dialog::Dialog(const DialogTemplate& dialogTemplate, QWidget* parent)
    : QDialog(parent)
    , Template(dialogTemplate)
{
    // The font comes first: the base units are measured from it, and the dialog's size, its place
    // and its controls are all mapped with those units.
    const QFont font = DialogFontOf(Template);
    setFont(font);
    Base = DialogBaseUnitsOf(font);

    // A dialog belongs to its owner: a caption when its template has one, a close
    // box only with a system menu, and never a minimize or maximize box.
    setWindowFlags(DialogWindowFlags((Template.Style & DialogCaption) != 0 ? TitleBar::Shown : TitleBar::None,
                                     (Template.Style & DialogSystemMenu) != 0 ? CloseBox::With : CloseBox::Without));
    setWindowTitle(ToQt(Template.Caption));
    // Only the extent is mapped here, for the client area; the template's origin waits until
    // PlaceOnParent, when the owner's position is asked for.
    const Rect client = MapDialogRect({{}, Template.Place.Extent}, Base);
    setFixedSize(client.Width(), client.Height());
    if ((Template.Style & DialogCaption) != 0)
        KeepFixedFrame(*this, (Template.Style & DialogSystemMenu) != 0 ? CloseBox::With : CloseBox::Without);

    // Find and ControlOf hand out pointers into this vector and PressMnemonic reckons indices from
    // them, so it must not grow or shrink while such a pointer is in use.
    Controls = BuildDialogControls(*this, Template, Base);
    for (const DialogControl& control : Controls) {
        BindNotifications(control);
        control.Widget->installEventFilter(this);
        // A compound control such as the simple combo box has its focus in an inner edit field.
        // Without the filter on the inner widgets, Enter, Escape and mnemonics typed there would
        // reach that field first.
        for (QWidget* inner : control.Widget->findChildren<QWidget*>())
            inner->installEventFilter(this);
    }
}

Dialog::~Dialog() = default;

// Joins one control's signals to its id. The lambdas capture the id and not the control, so
// controls that share an id also share their handlers.
void Dialog::BindNotifications(const DialogControl& control)
{
    const int id = control.Id;
    switch (control.Kind) {
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
    case ControlKind::AutoCheckBox:
    case ControlKind::AutoRadioButton:
    case ControlKind::RadioButton:
        connect(static_cast<QAbstractButton*>(control.Widget), &QAbstractButton::clicked, this,
                [this, id] { Notify(id, BN_CLICKED); });
        return;
    case ControlKind::Edit:
        // The toolkit sends textChanged for text set by the program too, so SetDlgItemText with a
        // different text runs these handlers as typing does. A handler that rewrites its own field
        // is therefore entered again, until the text stops changing.
        connect(static_cast<QLineEdit*>(control.Widget), &QLineEdit::textChanged, this, [this, id] {
            Notify(id, EN_UPDATE);
            Notify(id, EN_CHANGE);
        });
        return;
    case ControlKind::SimpleComboBox: {
        auto* combo = static_cast<SimpleComboBox*>(control.Widget);
        combo->SelectionChanged = [this, id] { Notify(id, CBN_SELCHANGE); };
        combo->DoubleClicked = [this, id] { Notify(id, CBN_DBLCLK); };
        combo->EditChanged = [this, id] {
            Notify(id, CBN_EDITUPDATE);
            Notify(id, CBN_EDITCHANGE);
        };
        return;
    }
    case ControlKind::DropDownList: {
        auto* list = static_cast<DropDownList*>(control.Widget);
        // The index also changes when the program fills, empties or sets the list, which
        // ProgramChange keeps quiet. An index of -1 means that no item is chosen, and is not
        // reported as a choice.
        connect(list, &QComboBox::currentIndexChanged, this, [this, id](int index) {
            if (!ProgramChange && index >= 0)
                Notify(id, CBN_SELCHANGE);
        });
        list->Picked = [this, id] {
            if (!ProgramChange)
                Notify(id, CBN_SELENDOK);
        };
        return;
    }
    case ControlKind::HorizontalScrollBar:
        connect(static_cast<ScrollBar*>(control.Widget), &ScrollBar::Scroll, this,
                [this, id](unsigned code, int position) { Scroll(id, code, position); });
        return;
    case ControlKind::StaticText:
    case ControlKind::BlackFrame:
    case ControlKind::GroupBox:
    case ControlKind::Icon:
        return;
    }
}

// The one path for codes from the controls, from Enter and Escape, from mnemonics and from the
// window's close box. Scroll bar movements go to Scroll instead.
void Dialog::Notify(int id, int code)
{
    Command(id, code);
}

// A bound handler replaces the default action: once one is bound to a click on IDOK or IDCANCEL,
// the dialog stays open unless that handler calls EndDialog. Other notifications without a handler
// are dropped.
void Dialog::Command(int id, int code)
{
    const auto handler = Handlers.find({id, code});
    if (handler != Handlers.end()) {
        // A copy, so that a handler may rebind itself while it runs.
        const Handler run = handler->second;
        run();
        return;
    }
    if (code == BN_CLICKED && (id == IDOK || id == IDCANCEL))
        EndDialog(id);
}

void Dialog::Scroll(int id, unsigned code, int position)
{
    // Unlike Command there is no default action: without a handler the movement is ignored. The
    // handler is copied here too, before it runs.
    const auto handler = ScrollHandlers.find(id);
    if (handler != ScrollHandlers.end()) {
        const ScrollHandler run = handler->second;
        run(code, position);
    }
}

// Draws nothing by default. paintEvent calls it last, so what is drawn here lies over the dialog's
// background and frame.
void Dialog::Paint(DeviceContext& /*dc*/)
{
}

// One handler is kept for each pair of id and code, and a later one replaces it. An empty handler
// removes the entry, which gives OK and Cancel their closing action back.
void Dialog::OnNotify(int id, int code, Handler handler)
{
    if (handler)
        Handlers[{id, code}] = std::move(handler);
    else
        Handlers.erase({id, code});
}

void Dialog::OnScroll(int id, ScrollHandler handler)
{
    if (handler)
        ScrollHandlers[id] = std::move(handler);
    else
        ScrollHandlers.erase(id);
}

// Setup runs once in the dialog's life, so a second Execute finds the controls as the first one
// left them.
void Dialog::RunSetup()
{
    if (SetUp)
        return;
    // Set before the call, so that setup code which comes back here does not start the setup
    // again.
    SetUp = true;
    SetupWindow();
}

// The template's origin counts from the top left corner of the parent's client area, or from the
// screen's origin when there is no parent.
void Dialog::PlaceOnParent()
{
    const Rect place = MapDialogRect({Template.Place.Origin, {}}, Base);
    QPoint origin;
    if (parentWidget() != nullptr)
        origin = parentWidget()->mapToGlobal(QPoint(0, 0));
    move(origin + QPoint(place.left, place.top));
}

// Shows the dialog modally and gives the result passed to EndDialog. Ended is cleared first, so
// that a dialog can be run again.
int Dialog::Execute()
{
    Ended = false;
    PlaceOnParent();
    RunSetup();
    // SetupWindow may already have ended the dialog; exec would then show it all the same and wait
    // for a second ending.
    if (Ended)
        return Result;
    exec();
    // The keys go back to the owner's window only if the dialog was the active window as it ended;
    // otherwise the user has moved on to another window.
    if (EndedWithKeys && parentWidget() != nullptr)
        ReturnKeysFromDialog(*parentWidget()->window());
    return Result;
}

// The modeless counterpart of Execute: it returns at once. False means that setup ended the
// dialog; true does not mean that it can be seen, since a template without DialogVisible leaves
// the showing to the caller.
bool Dialog::Create()
{
    Ended = false;
    PlaceOnParent();
    RunSetup();
    if (Ended)
        return false;
    if ((Template.Style & DialogVisible) != 0)
        show();
    return true;
}

void Dialog::EndDialog(int result)
{
    // The result and the flags are stored before done, which hides the dialog and lets exec
    // return. Asked after that, isActiveWindow could no longer tell whether the dialog had the
    // keys.
    Result = result;
    Ended = true;
    EndedWithKeys = isActiveWindow();
    // Called on the base class, since done is what really closes; accept and reject here only send
    // notifications.
    QDialog::done(result);
}

// The toolkit's own acceptance becomes a click on OK, so a bound handler can check the input and
// keep the dialog open.
void Dialog::accept()
{
    Notify(IDOK, BN_CLICKED);
}

// The toolkit calls this for the close box, among others. It becomes a click on Cancel, so the
// handler for Cancel also decides whether the window may close.
void Dialog::reject()
{
    Notify(IDCANCEL, BN_CLICKED);
}

// Gives the first control with the id, but prefers one that is not a group box. If a group box and
// a later edit field both have id 101, the edit field is found; the group box is given only when
// nothing else has the id. Null when the id is unknown.
const DialogControl* Dialog::Find(int id) const
{
    const DialogControl* found = nullptr;
    for (const DialogControl& control : Controls) {
        if (control.Id != id)
            continue;
        if (control.Kind != ControlKind::GroupBox)
            return &control;
        if (found == nullptr)
            found = &control;
    }
    return found;
}

const DialogControl* Dialog::ControlOf(const QWidget* widget) const
{
    // Climbs from the widget to its parents, so that the inner edit field of a combo box leads to
    // the combo's entry. It stops at the dialog itself, and a null widget gives null.
    for (; widget != nullptr && widget != this; widget = widget->parentWidget()) {
        for (const DialogControl& control : Controls) {
            if (control.Widget == widget)
                return &control;
        }
    }
    return nullptr;
}

QWidget* Dialog::GetDlgItem(int id) const
{
    const DialogControl* control = Find(id);
    return control != nullptr ? control->Widget : nullptr;
}

void Dialog::SetWindowText(std::string_view caption)
{
    setWindowTitle(ToQt(caption));
}

// Sets the text of the kinds that have one to set; an unknown id, a drop-down list, a scroll bar,
// a frame or an icon is left alone.
void Dialog::SetDlgItemText(int id, std::string_view text)
{
    const DialogControl* control = Find(id);
    if (control == nullptr)
        return;
    const QString value = ToQt(text);
    switch (control->Kind) {
    case ControlKind::StaticText: {
        auto* label = static_cast<QLabel*>(control->Widget);
        // The marked text is kept beside the displayed one, because GetDlgItemText and the
        // mnemonic search read it from this property.
        label->setProperty("DialogText", value);
        label->setText(StaticTextForDisplay(text));
        return;
    }
    case ControlKind::GroupBox:
        static_cast<QGroupBox*>(control->Widget)->setTitle(value);
        return;
    case ControlKind::Edit:
        static_cast<QLineEdit*>(control->Widget)->setText(value);
        return;
    case ControlKind::SimpleComboBox:
        static_cast<SimpleComboBox*>(control->Widget)->SetText(text);
        return;
    default:
        if (IsButton(control->Kind)) {
            auto* button = static_cast<QAbstractButton*>(control->Widget);
            button->setText(value);
            // setText makes a shortcut out of the "&" by itself, so the clearing must follow it;
            // otherwise the toolkit would act on the letter as well as PressMnemonic.
            button->setShortcut(QKeySequence()); // mnemonics go through the dialog
        }
        return;
    }
}

// Static texts, group boxes and buttons give their text with the "&" marks still in it. An unknown
// id gives an empty string, the same as an empty field.
std::string Dialog::GetDlgItemText(int id, std::size_t maxChars) const
{
    const DialogControl* control = Find(id);
    if (control == nullptr)
        return {};
    QString text;
    switch (control->Kind) {
    case ControlKind::Edit: text = static_cast<QLineEdit*>(control->Widget)->text(); break;
    case ControlKind::SimpleComboBox: text = static_cast<SimpleComboBox*>(control->Widget)->EditField()->text(); break;
    case ControlKind::DropDownList: text = static_cast<QComboBox*>(control->Widget)->currentText(); break;
    default: text = OriginalText(*control); break;
    }
    return Utf8Prefix(text.toStdString(), maxChars);
}

void Dialog::SetDlgItemInt(int id, int value)
{
    SetDlgItemText(id, std::to_string(value));
}

void Dialog::LimitText(int id, std::size_t maxChars)
{
    const DialogControl* control = Find(id);
    if (control == nullptr)
        return;
    if (control->Kind == ControlKind::Edit)
        TextLimitOf(*static_cast<QLineEdit*>(control->Widget)).SetLimit(maxChars);
    else if (control->Kind == ControlKind::SimpleComboBox)
        static_cast<SimpleComboBox*>(control->Widget)->LimitText(maxChars);
}

// Any value but BST_UNCHECKED ticks the button. setChecked does not emit clicked, so no BN_CLICKED
// follows.
void Dialog::CheckDlgButton(int id, int check)
{
    const DialogControl* control = Find(id);
    if (control != nullptr && IsButton(control->Kind))
        static_cast<QAbstractButton*>(control->Widget)->setChecked(check != BST_UNCHECKED);
}

int Dialog::IsDlgButtonChecked(int id) const
{
    const DialogControl* control = Find(id);
    if (control == nullptr || !IsButton(control->Kind))
        return BST_UNCHECKED;
    return static_cast<QAbstractButton*>(control->Widget)->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

// Both ends of the id range belong to it. The loop goes over the controls themselves, so gaps in
// the ids do no harm and other kinds within the range are passed over.
void Dialog::CheckRadioButton(int firstId, int lastId, int checkId)
{
    for (const DialogControl& control : Controls) {
        if (control.Id >= firstId && control.Id <= lastId && IsButton(control.Kind))
            static_cast<QAbstractButton*>(control.Widget)->setChecked(control.Id == checkId);
    }
}

int Dialog::AddString(int id, std::string_view text)
{
    return InsertString(id, -1, text);
}

// Gives the index of the new item, or CB_ERR. In a drop-down list of three items, -1 and 3 both
// append and give 3, while 4 is refused.
int Dialog::InsertString(int id, int index, std::string_view text)
{
    const DialogControl* control = Find(id);
    if (control == nullptr)
        return CB_ERR;
    if (control->Kind == ControlKind::SimpleComboBox)
        return static_cast<SimpleComboBox*>(control->Widget)->InsertString(index, text);
    if (control->Kind != ControlKind::DropDownList)
        return CB_ERR;
    auto* list = static_cast<QComboBox*>(control->Widget);
    if (index < -1 || index > list->count())
        return CB_ERR;
    // The flag returns to its earlier value on leaving the function by whichever path, so nested
    // changes stay quiet until the outermost one is done.
    const QScopedValueRollback scope(ProgramChange, true);
    // Must be read before the insertion, which can itself choose the first item of an empty list.
    const int before = list->currentIndex();
    const int at = index == -1 ? list->count() : index;
    list->insertItem(at, ToQt(text));
    // A new item does not choose itself, even in an empty list.
    if (before == -1)
        list->setCurrentIndex(-1);
    return at;
}

// Gives the number of items left, or CB_ERR for a bad id or index.
int Dialog::DeleteString(int id, int index)
{
    const DialogControl* control = Find(id);
    if (control == nullptr)
        return CB_ERR;
    if (control->Kind == ControlKind::SimpleComboBox)
        return static_cast<SimpleComboBox*>(control->Widget)->DeleteString(index);
    if (control->Kind != ControlKind::DropDownList)
        return CB_ERR;
    auto* list = static_cast<QComboBox*>(control->Widget);
    if (index < 0 || index >= list->count())
        return CB_ERR;
    const QScopedValueRollback scope(ProgramChange, true);
    // Asked before the removal, after which the toolkit may have chosen a neighbouring item.
    // Deleting the chosen item leaves nothing chosen; deleting another keeps the choice, though
    // its index may shift.
    const bool wasChosen = list->currentIndex() == index;
    list->removeItem(index);
    if (wasChosen)
        list->setCurrentIndex(-1);
    return list->count();
}

void Dialog::ResetContent(int id)
{
    const DialogControl* control = Find(id);
    if (control == nullptr)
        return;
    if (control->Kind == ControlKind::SimpleComboBox) {
        static_cast<SimpleComboBox*>(control->Widget)->ResetContent();
    } else if (control->Kind == ControlKind::DropDownList) {
        const QScopedValueRollback scope(ProgramChange, true);
        static_cast<QComboBox*>(control->Widget)->clear();
    }
}

// In a drop-down list an index out of range, -1 included, clears the choice and gives CB_ERR, so
// that value also comes back from a deliberate clearing. CBN_SELCHANGE is not sent, so a caller
// that depends on its handler must run that work itself.
int Dialog::SetCurSel(int id, int index)
{
    const DialogControl* control = Find(id);
    if (control == nullptr)
        return CB_ERR;
    if (control->Kind == ControlKind::SimpleComboBox)
        return static_cast<SimpleComboBox*>(control->Widget)->SetCurSel(index);
    if (control->Kind != ControlKind::DropDownList)
        return CB_ERR;
    auto* list = static_cast<QComboBox*>(control->Widget);
    const QScopedValueRollback scope(ProgramChange, true);
    if (index < 0 || index >= list->count()) {
        list->setCurrentIndex(-1);
        return CB_ERR;
    }
    list->setCurrentIndex(index);
    return index;
}

// CB_ERR stands both for no choice and for an id that is not a list.
int Dialog::GetCurSel(int id) const
{
    const DialogControl* control = Find(id);
    if (control == nullptr)
        return CB_ERR;
    if (control->Kind == ControlKind::SimpleComboBox)
        return static_cast<SimpleComboBox*>(control->Widget)->GetCurSel();
    if (control->Kind != ControlKind::DropDownList)
        return CB_ERR;
    const int index = static_cast<QComboBox*>(control->Widget)->currentIndex();
    return index < 0 ? CB_ERR : index;
}

int Dialog::GetCount(int id) const
{
    const DialogControl* control = Find(id);
    if (control == nullptr)
        return CB_ERR;
    if (control->Kind == ControlKind::SimpleComboBox)
        return static_cast<SimpleComboBox*>(control->Widget)->GetCount();
    if (control->Kind != ControlKind::DropDownList)
        return CB_ERR;
    return static_cast<QComboBox*>(control->Widget)->count();
}

// An empty string can be an item's text as well as a bad id or index; GetCount tells them apart.
std::string Dialog::GetLBText(int id, int index) const
{
    const DialogControl* control = Find(id);
    if (control == nullptr)
        return {};
    if (control->Kind == ControlKind::SimpleComboBox)
        return static_cast<SimpleComboBox*>(control->Widget)->GetLBText(index);
    if (control->Kind != ControlKind::DropDownList)
        return {};
    auto* list = static_cast<QComboBox*>(control->Widget);
    if (index < 0 || index >= list->count())
        return {};
    return list->itemText(index).toStdString();
}

void Dialog::SetScrollRange(int id, int minimum, int maximum)
{
    const DialogControl* control = Find(id);
    if (control != nullptr && control->Kind == ControlKind::HorizontalScrollBar)
        static_cast<ScrollBar*>(control->Widget)->SetScrollRange(minimum, maximum);
}

// Gives the position before the change, or 0 when the id is not a scroll bar.
int Dialog::SetScrollPos(int id, int position)
{
    const DialogControl* control = Find(id);
    if (control == nullptr || control->Kind != ControlKind::HorizontalScrollBar)
        return 0;
    auto* bar = static_cast<ScrollBar*>(control->Widget);
    const int previous = bar->GetScrollPos();
    bar->SetScrollPos(position);
    return previous;
}

int Dialog::GetScrollPos(int id) const
{
    const DialogControl* control = Find(id);
    if (control == nullptr || control->Kind != ControlKind::HorizontalScrollBar)
        return 0;
    return static_cast<ScrollBar*>(control->Widget)->GetScrollPos();
}

void Dialog::EnableWindow(int id, bool enable)
{
    if (QWidget* widget = GetDlgItem(id))
        widget->setEnabled(enable);
}

namespace {

// The edit field of an edit box or a simple combo box, or null.
QLineEdit* EditFieldOf(QWidget* widget)
{
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit;
    if (auto* combo = dynamic_cast<SimpleComboBox*>(widget))
        return combo->EditField();
    return nullptr;
}

} // namespace

// Puts off selecting the text until the event loop runs again, after the focus event has been
// dealt with. PendingSelection names the field still waiting, and whatever clears it cancels the
// selection.
void Dialog::SelectAfterFocusIsTold(QLineEdit& edit)
{
    PendingSelection = &edit;
    QMetaObject::invokeMethod(
        this,
        [this, field = QPointer<QLineEdit>(&edit)] {
            // The field may have been destroyed meanwhile, or have lost the focus or had its text
            // selected by a key press. In the latter cases selecting now would disturb what the
            // user has typed since.
            if (field != nullptr && PendingSelection == field) {
                field->selectAll();
                PendingSelection = nullptr;
            }
        },
        Qt::QueuedConnection);
}

void Dialog::SetFocus(int id)
{
    QWidget* widget = GetDlgItem(id);
    if (widget == nullptr)
        return;
    // This reason is not one that SelectsOnFocus picks out, so the event filter lets the focus
    // through as it is.
    widget->setFocus(Qt::OtherFocusReason);
    // An edit field given the focus by the dialog has its text selected, so
    // that typing replaces it.
    if (QLineEdit* edit = EditFieldOf(widget))
        edit->selectAll();
}

// The first default button in control order. IDOK is the answer without one, even when the dialog
// has no OK button.
int Dialog::DefaultButtonId() const
{
    for (const DialogControl& control : Controls) {
        if (control.Kind == ControlKind::DefPushButton)
            return control.Id;
    }
    return IDOK;
}

// Enter presses the push button that has the focus, otherwise the default button: on a focused
// Cancel it cancels, in an edit field or on a check box it presses the default. A disabled button
// swallows the key. An id without a control is still notified, so a dialog without an OK button
// can be ended by Enter.
void Dialog::PressEnter()
{
    const DialogControl* focused = ControlOf(focusWidget());
    const int id = focused != nullptr && IsPushButton(focused->Kind) ? focused->Id : DefaultButtonId();
    const DialogControl* button = Find(id);
    if (button != nullptr && !button->Widget->isEnabled())
        return;
    Notify(id, BN_CLICKED);
}

// Escape works without a Cancel button too; only a disabled one blocks it.
void Dialog::PressEscape()
{
    const DialogControl* cancel = Find(IDCANCEL);
    if (cancel != nullptr && !cancel->Widget->isEnabled())
        return;
    Notify(IDCANCEL, BN_CLICKED);
}

// Gives true when a usable control has the letter, which must be in lower case to match
// MnemonicOf.
bool Dialog::PressMnemonic(QChar letter)
{
    const DialogControl* focused = ControlOf(focusWidget());
    const auto count = static_cast<std::ptrdiff_t>(Controls.size());
    // The search begins after the focused control and goes round once, so pressing a shared letter
    // again reaches its next owner. With five controls and the focus on 3 the order is 4, 0, 1, 2,
    // 3; without a focus the start of -1 makes it 0 to 4.
    const std::ptrdiff_t start = focused != nullptr ? focused - Controls.data() : -1;
    for (std::ptrdiff_t step = 1; step <= count; ++step) {
        const DialogControl& control = Controls[static_cast<std::size_t>((start + step) % count)];
        if (!control.Widget->isEnabled() || control.Widget->isHidden() || MnemonicOf(OriginalText(control)) != letter)
            continue;
        if (IsPushButton(control.Kind)) {
            // A push button is notified directly and the focus stays where it was.
            Notify(control.Id, BN_CLICKED);
        } else if (IsButton(control.Kind)) {
            control.Widget->setFocus(Qt::ShortcutFocusReason);
            // click changes the tick where the button does that itself and emits clicked, which
            // brings BN_CLICKED through the binding; a Notify here would send it twice.
            static_cast<QAbstractButton*>(control.Widget)->click();
        } else {
            // A label's mnemonic moves the focus to the next control that takes it.
            const std::size_t index = static_cast<std::size_t>(&control - Controls.data());
            // This search does not wrap: a label after the last control that takes the focus moves
            // it nowhere, yet the letter counts as used.
            for (std::size_t next = index + 1; next < Controls.size(); ++next) {
                QWidget* widget = Controls[next].Widget;
                if (widget->focusPolicy() != Qt::NoFocus && widget->isEnabled() && !widget->isHidden()) {
                    widget->setFocus(Qt::ShortcutFocusReason);
                    break;
                }
            }
        }
        return true;
    }
    return false;
}

// Gives false when the focus is not on a radio button, so that arrows still move the cursor or the
// choice in other controls. On a radio button the arrow is used up even if no other button of the
// group can be chosen.
bool Dialog::MoveInRadioGroup(int direction)
{
    const DialogControl* focused = ControlOf(focusWidget());
    if (focused == nullptr || (focused->Kind != ControlKind::AutoRadioButton && focused->Kind != ControlKind::RadioButton))
        return false;
    const auto& group = static_cast<DialogRadioButton*>(focused->Widget)->ButtonsOfGroup();
    const auto count = static_cast<std::ptrdiff_t>(group.size());
    std::ptrdiff_t at = 0;
    while (at < count && group[static_cast<std::size_t>(at)] != focused->Widget)
        ++at;
    // The arrows go round the group, past the buttons that cannot be chosen, and
    // click the one they reach.
    for (std::ptrdiff_t step = 1; step < count; ++step) {
        // The remainder of a negative number is negative in C++, hence the added count. Going back
        // from button 0 of three gives -1, then 2, the last button.
        DialogRadioButton* next = group[static_cast<std::size_t>(((at + direction * step) % count + count) % count)];
        if (next->isEnabled() && !next->isHidden()) {
            next->setFocus(Qt::TabFocusReason);
            next->click();
            return true;
        }
    }
    return true;
}

// Gives true when the key is used up; the event filter then keeps it from the control. Enter,
// Escape and the arrows count only without modifiers.
bool Dialog::HandleKey(const QKeyEvent& key)
{
    // Keys of the numeric pad carry a modifier of their own; with it removed, the pad's Enter and
    // arrows count as plain keys.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if ((key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
        PressEnter();
        return true;
    }
    if (key.key() == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        PressEscape();
        return true;
    }
    if (modifiers == Qt::NoModifier && (key.key() == Qt::Key_Left || key.key() == Qt::Key_Right ||
                                        key.key() == Qt::Key_Up || key.key() == Qt::Key_Down))
        return MoveInRadioGroup(key.key() == Qt::Key_Right || key.key() == Qt::Key_Down ? 1 : -1);
    QChar letter;
    // The letter is made from the key code and not from the typed text, so it is in lower case
    // whatever Caps Lock says.
    if (key.key() >= Qt::Key_A && key.key() <= Qt::Key_Z)
        letter = QChar(u'a' + (key.key() - Qt::Key_A));
    else if (key.key() >= Qt::Key_0 && key.key() <= Qt::Key_9)
        letter = QChar(u'0' + (key.key() - Qt::Key_0));
    if (letter.isNull())
        return false;
    if (modifiers == Qt::AltModifier) {
        // Alt and a letter is never text, even where no control has that mnemonic.
        PressMnemonic(letter);
        return true;
    }
    // Without Alt a letter is a mnemonic only where it cannot be typed.
    const DialogControl* focused = ControlOf(focusWidget());
    // A focused button cannot take text, so there A alone works like Alt+A. In an edit field or a
    // list the letter goes on to the control.
    if (modifiers == Qt::NoModifier && focused != nullptr && IsButton(focused->Kind))
        return PressMnemonic(letter);
    return false;
}

void Dialog::keyPressEvent(QKeyEvent* event)
{
    if (HandleKey(*event))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

bool Dialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // The dialog's first focus, like a Tab, selects the text of an edit
        // field, so that typing replaces it; a click puts the cursor where it
        // fell, and a return to the dialog later leaves the selection as it was.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (edit != nullptr && SelectsOnFocus(reason)) {
            QFocusEvent plainFocus(QEvent::FocusIn, Qt::OtherFocusReason);
            // The substitute event passes through this filter again, with a reason that does not
            // enter this branch, and so reaches the field. That inner pass also sets
            // FirstFocusTaken. On a first Tab two selections are queued; whichever runs first
            // clears PendingSelection and the other does nothing.
            QCoreApplication::sendEvent(edit, &plainFocus);
            SelectAfterFocusIsTold(*edit);
            // The original event stops here, or the field would take the focus twice and select
            // its text at once.
            return true;
        }
        if (!FirstFocusTaken && edit != nullptr && reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason)
            SelectAfterFocusIsTold(*edit);
        FirstFocusTaken = true;
    }
    // A field that loses the focus before its turn must not have its text selected afterwards.
    if (event->type() == QEvent::FocusOut && watched == PendingSelection)
        PendingSelection = nullptr;
    // Comes before HandleKey and before the field sees the key, so that even a very quick first
    // letter replaces the old text.
    if (event->type() == QEvent::KeyPress && watched == PendingSelection) {
        PendingSelection->selectAll();
        PendingSelection = nullptr;
    }
    if (event->type() == QEvent::KeyPress && HandleKey(*static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void Dialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // A dialog is a window of its own: disabling the window it belongs to (as the
    // print job and the installer's copying do) must leave it usable, so that its
    // Cancel button still works. Only disabling the dialog itself disables it.
    if (event->type() == QEvent::EnabledChange && !isEnabled() && !testAttribute(Qt::WA_ForceDisabled))
        setEnabled(true);
}

void Dialog::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    // A dialog without a title bar draws its own frame, which the window system does not.
    if ((Template.Style & DialogCaption) == 0 && (Template.Style & (DialogFrame | DialogModalFrame | DialogBorder)) != 0) {
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
        painter.setBrush(Qt::NoBrush);
        // A one-pixel pen draws the right and bottom edges just outside the rectangle's size,
        // hence one less: a dialog 200 wide gets its edges on columns 0 and 199.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        if ((Template.Style & (DialogFrame | DialogModalFrame)) != 0) {
            painter.setPen(QPen(palette().color(QPalette::Mid), 2));
            // The two-pixel line is centred on its rectangle, so an inset of 2 puts it directly
            // inside the outer line: at a width of 200 it covers columns 1 and 2, and 197 and 198.
            painter.drawRect(rect().adjusted(2, 2, -2, -2));
        }
    }
    // The device context draws through the same painter, so Paint must be done before the painter
    // goes out of scope.
    PaintDeviceContext dc(painter);
    Paint(dc);
}
