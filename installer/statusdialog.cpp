#include "installer/statusdialog.h"

#include "installer/installmessages.h"
#include "installer/placedialog.h"
#include "platform/gdi/devicecontext.h"

#include <QPalette>

#include <string>

namespace {

COLORREF ColourRefOf(const QColor& colour)
{
    return RGB(colour.red(), colour.green(), colour.blue());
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
    HasProgress = true;
    repaint();
}

void StatusDialog::Paint(DeviceContext& dc)
{
    if (!HasProgress)
        return;
    const Brush oldBrush = dc.SelectObject(GetStockBrush(StockObject::HollowBrush));
    dc.Rectangle(Bar.left, Bar.top, Bar.right, Bar.bottom);
    const Pen oldPen = dc.SelectObject(GetStockPen(StockObject::NullPen));
    const COLORREF faceColour = ColourRefOf(palette().color(QPalette::Button));
    const Brush face = CreateSolidBrush(faceColour);
    const Brush inverse = CreateSolidBrush(static_cast<COLORREF>(InverseColourOf(faceColour)));
    dc.FillRect({Bar.left + 1, Bar.top + 1, Bar.left + Shown.Fill, Bar.bottom}, face);
    dc.FillRect({Bar.left + Shown.Fill, Bar.top + 1, Bar.right, Bar.bottom}, inverse);
    dc.SelectObject(GetStockBrush(StockObject::WhiteBrush));
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const unsigned oldAlign = dc.SetTextAlign(TA_CENTER | TA_TOP);
    dc.TextOut((Bar.left + Bar.right) / 2, Bar.top + 2, std::to_string(Shown.Percent) + "%");
    dc.SetTextAlign(oldAlign);
    dc.SetBkMode(oldMode);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}
