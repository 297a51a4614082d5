#include "installer/statusdialog.h"

#include "installer/installmessages.h"
#include "installer/placedialog.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/devicecontext.h"
#include "platform/gdi/paintdevicecontext.h"
#include "platform/qtconversions.h"
#include "platform/window/accessibleroles.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QImage>
#include <QPalette>

#include <algorithm>

#include <string>

namespace {

const QString ProgressName = QStringLiteral("Progress");

// The bar as assistive technology reads it: a progress bar from 0 to 100 named by
// the texts above it ("Installing file: ONDULOR"), which a screen reader follows
// while the dialog has the keys.
class ProgressAccessible final : public QAccessibleObject, public QAccessibleValueInterface {
public:
    explicit ProgressAccessible(QObject* progress)
        : QAccessibleObject(progress)
    {
    }

    StatusDialog& Dialog() const { return *static_cast<StatusDialog*>(object()->parent()); }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleObject::interface_cast(type);
    }

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(&Dialog()); }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ProgressBar; }
    QWindow* window() const override { return Dialog().windowHandle(); }
    QRect rect() const override
    {
        const Rect& bar = Dialog().Geometry();
        return QRect(Dialog().mapToGlobal(QPoint(bar.left, bar.top)), QSize(bar.Width(), bar.Height()));
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return Dialog().ProgressText();
        if (t == QAccessible::Value)
            return QString::number(Dialog().CurrentProgress().Percent) + QStringLiteral("%");
        return {};
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        s.focusable = true;
        s.focused = Dialog().isActiveWindow();
        return s;
    }

    QVariant currentValue() const override { return Dialog().CurrentProgress().Percent; }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }
};

QObject* ProgressOf(const QWidget& dialog)
{
    return dialog.findChild<QObject*>(ProgressName, Qt::FindDirectChildrenOnly);
}

// The dialog, with the bar after its controls.
class StatusDialogAccessible final : public QAccessibleWidget {
public:
    explicit StatusDialogAccessible(QWidget* dialog)
        : QAccessibleWidget(dialog, QAccessible::Dialog)
    {
    }

    int childCount() const override { return QAccessibleWidget::childCount() + (ProgressOf(*widget()) ? 1 : 0); }
    QAccessibleInterface* child(int index) const override
    {
        const int controls = QAccessibleWidget::childCount();
        if (index < controls)
            return QAccessibleWidget::child(index);
        QObject* progress = ProgressOf(*widget());
        return index == controls && progress != nullptr ? QAccessible::queryAccessibleInterface(progress) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        QObject* progress = ProgressOf(*widget());
        if (child != nullptr && progress != nullptr && child->object() == progress)
            return QAccessibleWidget::childCount();
        return QAccessibleWidget::indexOfChild(child);
    }
};

QAccessibleInterface* ProgressInterfaces(const QString& className, QObject* object)
{
    if (className == QLatin1String("QDialog") && object->isWidgetType() &&
        dynamic_cast<StatusDialog*>(object) != nullptr)
        return new StatusDialogAccessible(static_cast<QWidget*>(object));
    if (className == QLatin1String("QObject") && object->objectName() == ProgressName &&
        dynamic_cast<StatusDialog*>(object->parent()) != nullptr)
        return new ProgressAccessible(object);
    return nullptr;
}

} // namespace

DialogTemplate StatusTemplate()
{
    DialogTemplate t;
    t.FontName = "MS Sans Serif";
    t.FontPointSize = 8;
    t.Style = DialogFrame | DialogVisible;
    t.Place = {0, 0, 123, 75};
    t.Controls = {
        {StatusDialog::TitleText, ControlKind::StaticText, std::string(InstallingFileText), {5, 5, 111, 8}, StyleCentred},
        {StatusDialog::FileText, ControlKind::StaticText, "", {6, 18, 111, 10}, StyleCentred},
        {IDCANCEL, ControlKind::DefPushButton, "&Cancel", {41, 54, 40, 14}},
    };
    return t;
}

StatusDialog::StatusDialog(QWidget* parent)
    : Dialog(StatusTemplate(), parent)
{
    setAccessibleName(QStringLiteral("Installing"));
    static const bool installed = [] {
        QAccessible::installFactory(ProgressInterfaces);
        return true;
    }();
    (void)installed;
    // The bridge may have looked at the dialog while it was still being made.
    RenewAccessibleInterface(*this);
}

QString StatusDialog::ProgressText() const
{
    return QString::fromStdString(GetDlgItemText(TitleText, 256) + " " + GetDlgItemText(FileText, 256));
}

void StatusDialog::focusInEvent(QFocusEvent* event)
{
    Dialog::focusInEvent(event);
    // Back from the quit question, the bar is again what a reader follows; it is
    // told after the toolkit has reported the dialog's own focus.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (ProgressObject != nullptr && isActiveWindow()) {
                QAccessibleEvent focus(ProgressObject, QAccessible::Focus);
                QAccessible::updateAccessibility(&focus);
            }
        },
        Qt::QueuedConnection);
}

void StatusDialog::TellProgress(bool first)
{
    if (first) {
        ProgressObject = new QObject(this);
        ProgressObject->setObjectName(ProgressName);
        QAccessibleEvent focus(ProgressObject, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
        return;
    }
    QAccessibleEvent name(ProgressObject, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&name);
    QAccessibleValueChangeEvent value(ProgressObject, Shown.Percent);
    QAccessible::updateAccessibility(&value);
}

void StatusDialog::SetupWindow()
{
    PlaceDialog(*this);
    // The bar is measured in the dialog's own font, whose average width also sets
    // the dialog's width: 25 characters then always fit into its 123 units (30
    // characters). The system font, wider here than the dialog's, would push the
    // bar past both edges.
    Bar = StatusBarOf(BaseUnits().CharHeight, BaseUnits().CharWidth, 0, width());
    QDialog::setFocus();
}

void StatusDialog::Command(int /*id*/, int /*code*/)
{
    Cancel = true;
}

void StatusDialog::UpdateProgress(int j, int n)
{
    Shown = ProgressOf(j, n, Bar.Width());
    const bool first = !HasProgress;
    HasProgress = true;
    repaint();
    TellProgress(first);
}

void StatusDialog::Paint(DeviceContext& dc)
{
    if (!HasProgress)
        return;
    const Brush oldBrush = dc.SelectObject(GetStockBrush(StockObject::HollowBrush));
    dc.Rectangle(Bar.left, Bar.top, Bar.right, Bar.bottom);
    const Pen oldPen = dc.SelectObject(GetStockPen(StockObject::NullPen));
    const COLORREF faceColour = FromQColor(palette().color(QPalette::Button));
    const auto inverseColour = static_cast<COLORREF>(InverseColourOf(faceColour));
    const Brush face = CreateSolidBrush(faceColour);
    const Brush inverse = CreateSolidBrush(inverseColour);
    const Rect toDo{Bar.left + Shown.Fill, Bar.top + 1, Bar.right, Bar.bottom};
    dc.FillRect({Bar.left + 1, Bar.top + 1, Bar.left + Shown.Fill, Bar.bottom}, face);
    dc.FillRect(toDo, inverse);
    dc.SelectObject(GetStockBrush(StockObject::WhiteBrush));
    const std::string percent = std::to_string(Shown.Percent) + "%";
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const unsigned oldAlign = dc.SetTextAlign(TA_CENTER | TA_TOP);
    const int textTop = PercentTextTop(Bar, dc.GetTextExtent(percent).cy);
    dc.TextOut((Bar.left + Bar.right) / 2, textTop, percent);
    dc.SetTextAlign(oldAlign);
    dc.SetBkMode(oldMode);
    // Where the percentage stands on the part still to do, whose colour is the
    // inverse of the face, it is written again in the inverse of the text
    // colour, so that it reads the same on both sides: that part is drawn whole,
    // with the percentage, into a picture of its own, and put over the bar.
    if (toDo.Width() > 0 && toDo.Height() > 0) {
        const Bitmap picture = BarPicture(toDo, inverseColour, static_cast<COLORREF>(InverseColourOf(TextColourOnFace)),
                                          percent, textTop);
        dc.BitBlt(toDo.left, toDo.top, toDo.Width(), toDo.Height(), picture, 0, 0);
    }
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

Bitmap StatusDialog::BarPicture(const Rect& part, COLORREF background, COLORREF text, std::string_view percent,
                                int textTop) const
{
    QImage picture(std::max(1, part.Width()), std::max(1, part.Height()), QImage::Format_RGB32);
    // The text is measured and drawn in the dialog's own resolution.
    picture.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
    picture.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
    {
        PaintDeviceContext dc(picture);
        const Brush fill = CreateSolidBrush(background);
        dc.FillRect({0, 0, part.Width(), part.Height()}, fill);
        dc.SetTextColor(text);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextAlign(TA_CENTER | TA_TOP);
        dc.TextOut((Bar.left + Bar.right) / 2 - part.left, textTop - part.top, percent);
    }
    return Bitmap(std::move(picture));
}
