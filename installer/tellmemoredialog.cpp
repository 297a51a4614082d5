/*
 * Builds the product description box from a fixed template: an icon, six texts and one OK button.
 * The constructor hands the template to the Dialog base, and SetupWindow leaves the position to
 * PlaceDialog.
 */
#include "installer/tellmemoredialog.h"

#include "installer/placedialog.h"

DialogTemplate TellMeMoreTemplate()
{
    DialogTemplate t;
    t.FontName = "MS Sans Serif";
    t.FontPointSize = 8;
    t.Style = DialogFrame;
    t.Place = {0, 0, 282, 180};
    // Each rectangle holds left, top, width and height. OK is centred by hand: (282 - 50) / 2 =
    // 116, and its lower edge, 160 + 14 = 174, stays inside the height of 180. Changing the
    // dialog's size means working these out again.
    t.Controls = {
        {UnaddressedId, ControlKind::Icon, "ICON1", {12, 13, 0, 0}},
        {UnaddressedId, ControlKind::StaticText, "Here's what Ondulor can do for you...", {51, 18, 220, 8}},
        {UnaddressedId, ControlKind::StaticText,
         "Displays physical, emotional, intellectual and intuitional biorhythms - and you can choose the colours!",
         {23, 44, 250, 18}},
        {UnaddressedId, ControlKind::StaticText,
         "Keeps details of up to 50 people, with their names, dates of birth, and customized chart titles.",
         {22, 72, 250, 18}},
        {UnaddressedId, ControlKind::StaticText, "Provides detailed interpretations of your biorhythms.", {22, 101, 250, 8}},
        {UnaddressedId, ControlKind::StaticText, "Offers chart and interpretation printouts in a variety of formats.",
         {22, 119, 250, 8}},
        {UnaddressedId, ControlKind::StaticText, "Shows you what your biorhythms are doing even when iconized!",
         {22, 137, 250, 8}},
        {IDOK, ControlKind::DefPushButton, "&OK", {116, 160, 50, 14}},
    };
    return t;
}

TellMeMoreDialog::TellMeMoreDialog(QWidget* parent)
    : Dialog(TellMeMoreTemplate(), parent)
{
    // The dialog has no caption; a screen reader names it by this.
    setAccessibleName(QStringLiteral("Tell me more"));
}

void TellMeMoreDialog::SetupWindow()
{
    PlaceDialog(*this);
}
