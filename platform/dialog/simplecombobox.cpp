/*
 * Joins an edit field and the list below it into one control. Arrow keys and left presses, caught
 * by the event filter, move the list's current row; its change signal copies the item into the
 * field and then reports the selection. Calls that change the list by program hold Programmatic
 * set meanwhile, which keeps that signal silent. Typing reports EditChanged and leaves the list's
 * selection as it is.
 */
#include "platform/dialog/simplecombobox.h"

#include "platform/dialog/notifications.h"
#include "platform/dialog/textlimitvalidator.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QString>

namespace {

QString ToQt(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

SimpleComboBox::SimpleComboBox(QWidget* parent)
    : QWidget(parent)
    , Edit(new QLineEdit(this))
    , Items(new QListWidget(this))
{
    Items->setSelectionMode(QAbstractItemView::SingleSelection);
    Items->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Items->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Items->setFocusPolicy(Qt::NoFocus); // the focus stays in the edit field, as the arrows move the list
    Items->viewport()->installEventFilter(this);
    Edit->installEventFilter(this);
    setFocusProxy(Edit);

    // textEdited comes only from the user's typing, so the setText calls in this class never
    // report EditChanged.
    connect(Edit, &QLineEdit::textEdited, this, [this] { Report(EditChanged); });
    connect(Items, &QListWidget::currentRowChanged, this, [this](int row) {
        if (Programmatic || row < 0)
            return;
        // The field is filled before the report, so a callback that reads Text() gets the newly
        // chosen item.
        Edit->setText(Items->item(row)->text());
        Report(SelectionChanged);
    });

}

void SimpleComboBox::Report(const std::function<void()>& callback) const
{
    if (callback)
        callback();
}

int SimpleComboBox::AddString(std::string_view text)
{
    // The rollback restores the earlier value on every return, so these calls may nest.
    const QScopedValueRollback scope(Programmatic, true);
    Items->addItem(ToQt(text));
    return Items->count() - 1;
}

int SimpleComboBox::InsertString(int index, std::string_view text)
{
    if (index < -1 || index > Items->count())
        return CB_ERR;
    const QScopedValueRollback scope(Programmatic, true);
    // Index -1 appends, and so does an index equal to the count; the result is the row actually
    // used.
    const int at = index == -1 ? Items->count() : index;
    Items->insertItem(at, ToQt(text));
    return at;
}

int SimpleComboBox::DeleteString(int index)
{
    if (index < 0 || index >= Items->count())
        return CB_ERR;
    const QScopedValueRollback scope(Programmatic, true);
    const bool wasSelected = Items->currentRow() == index;
    delete Items->takeItem(index);
    // Taking out the current item makes the list choose a neighbour, so the selection is cleared
    // explicitly. The field keeps its text.
    if (wasSelected)
        Items->setCurrentRow(-1);
    return Items->count();
}

void SimpleComboBox::ResetContent()
{
    const QScopedValueRollback scope(Programmatic, true);
    Items->clear();
}

int SimpleComboBox::SetCurSel(int index)
{
    const QScopedValueRollback scope(Programmatic, true);
    // An index out of range, such as -1, is also the way to clear both selection and field; it
    // still answers CB_ERR.
    if (index < 0 || index >= Items->count()) {
        Items->setCurrentRow(-1);
        Edit->clear();
        return CB_ERR;
    }
    Items->setCurrentRow(index);
    Items->scrollToItem(Items->item(index));
    // The change signal is silenced here, so the field has to be filled directly.
    Edit->setText(Items->item(index)->text());
    return index;
}

int SimpleComboBox::GetCurSel() const
{
    const int row = Items->currentRow();
    return row < 0 ? CB_ERR : row;
}

int SimpleComboBox::GetCount() const
{
    return Items->count();
}

std::string SimpleComboBox::GetLBText(int index) const
{
    if (index < 0 || index >= Items->count())
        return {};
    return Items->item(index)->text().toStdString();
}

std::string SimpleComboBox::Text() const
{
    return Edit->text().toStdString();
}

void SimpleComboBox::SetText(std::string_view text)
{
    Edit->setText(ToQt(text));
}

void SimpleComboBox::LimitText(std::size_t maxChars)
{
    TextLimitOf(*Edit).SetLimit(maxChars);
}

void SimpleComboBox::ChooseByUser(int row)
{
    // This stops the arrows at both ends: Up on row 0 asks for -1, Down on the last row asks for
    // the count, and neither changes or reports anything.
    if (row < 0 || row >= Items->count())
        return;
    if (row == Items->currentRow())
        return;
    Items->setCurrentRow(row); // reports through currentRowChanged
}

void SimpleComboBox::PressItem(int row)
{
    // Setting the current row again would emit no signal, hence the separate path below. The
    // caller passes only rows that exist.
    if (row != Items->currentRow()) {
        ChooseByUser(row); // reports through currentRowChanged
        return;
    }
    // The item already selected is reported again, as "show this entry again".
    Edit->setText(Items->item(row)->text());
    Report(SelectionChanged);
}

void SimpleComboBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int editHeight = Edit->sizeHint().height();
    Edit->setGeometry(0, 0, width(), editHeight);
    Items->setGeometry(0, editHeight, width(), height() - editHeight);
}

bool SimpleComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Items->viewport()) {
        // The list's own mouse handling would go on selecting the pressed item
        // after the owner has answered the press, perhaps by keeping the
        // selection where it was (a wrong date keeps the user on its entry), so
        // the box chooses the item itself and the list never sees the press.
        const auto type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove &&
            type != QEvent::MouseButtonRelease)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A move event carries no button of its own, so the held buttons are checked as well.
        if (mouse->button() != Qt::LeftButton && !(mouse->buttons() & Qt::LeftButton))
            return false;
        const int row = Items->row(Items->itemAt(mouse->position().toPoint()));
        // A press on the empty space below the items gives row -1; it is swallowed without a
        // report.
        if (type == QEvent::MouseButtonPress && row >= 0)
            PressItem(row);
        else if (type == QEvent::MouseButtonDblClick && row >= 0 && row == Items->currentRow())
            Report(DoubleClicked);
        return true;
    }
    if (watched == Edit && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int row = Items->currentRow();
        if (key->key() == Qt::Key_Down) {
            // With nothing selected, either arrow starts at the first item.
            ChooseByUser(row < 0 ? 0 : row + 1);
            return true;
        }
        if (key->key() == Qt::Key_Up) {
            ChooseByUser(row < 0 ? 0 : row - 1);
            return true;
        }
    }
    return false;
}
