#include "installer/statusdialog.h"

#include "installer/installmessages.h"
#include "installer/placedialog.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/devicecontext.h"
#include "platform/gdi/paintdevicecontext.h"
#include "platform/qtconversions.h"

#include <QImage>
#include <QPalette>

#include <algorithm>

#include <string>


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
    dc.TextOut((Bar.left + Bar.right) / 2, Bar.top + 2, percent);
    dc.SetTextAlign(oldAlign);
    dc.SetBkMode(oldMode);
    // Where the percentage stands on the part still to do, whose colour is the
    // inverse of the face, it is written again in the inverse of the text
    // colour, so that it reads the same on both sides: that part is drawn whole,
    // with the percentage, into a picture of its own, and put over the bar.
    if (toDo.Width() > 0 && toDo.Height() > 0) {
        const Bitmap picture =
            BarPicture(toDo, inverseColour, static_cast<COLORREF>(InverseColourOf(TextColourOnFace)), percent);
        dc.BitBlt(toDo.left, toDo.top, toDo.Width(), toDo.Height(), picture, 0, 0);
    }
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

Bitmap StatusDialog::BarPicture(const Rect& part, COLORREF background, COLORREF text, std::string_view percent) const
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
        dc.TextOut((Bar.left + Bar.right) / 2 - part.left, Bar.top + 2 - part.top, percent);
    }
    return Bitmap(std::move(picture));
}
