#include "dialogs/aboutdialog.h"

#include "dialogs/templates/abouttemplate.h"
#include "platform/gdi/devicecontext.h"
#include "platform/gdi/realisedfont.h"
#include "resources/resourceimages.h"

#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace {

// Where the icon stands in the client area, in pixels, and its size.
constexpr int IconLeft = 14;
constexpr int IconTop = 8;
constexpr int IconSize = 32;

} // namespace

LogFont TitleFontDescription(int systemFontHeight)
{
    LogFont title;
    title.Height = systemFontHeight * 3 / 2;
    title.PitchAndFamily = DEFAULT_PITCH | FF_SWISS;
    title.FaceName = "Arial";
    return title;
}

AboutDialog::AboutDialog(QWidget* parent)
    : Dialog(AboutTemplate(), parent)
{
}

void AboutDialog::SetupWindow()
{
    // The icon is drawn for the screen's device pixel ratio, so a high-resolution
    // screen shows it as sharp as any other.
    Icon = Bitmap(ResourceIcon("ICON1").pixmap(QSize(IconSize, IconSize), devicePixelRatioF()).toImage());
    // The title is half as high again as the system font of this screen.
    const int systemHeight = RealiseFont(Font{}, logicalDpiX(), logicalDpiY())->Metrics.tmHeight;
    Title = CreateFontIndirect(TitleFontDescription(systemHeight));
    if (QWidget* title = GetDlgItem(TitleText))
        title->setFont(RealiseFont(Title, logicalDpiX(), logicalDpiY())->Face);
}

void AboutDialog::Paint(DeviceContext& dc)
{
    if (!Icon.IsNull())
        dc.BitBlt(IconLeft, IconTop, IconSize, IconSize, Icon, 0, 0);
}
