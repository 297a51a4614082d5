/*
 * Lays out the About box as data: caption, font, frame, rectangle and a list of controls. The ids
 * taken from AboutDialog tie the version and title texts to that class, while the three texts
 * below them share UnaddressedId and so cannot be told apart by id.
 */
#include "dialogs/templates/abouttemplate.h"

#include "dialogs/aboutdialog.h"
#include "platform/dialog/notifications.h"
#include "platform/messagebox.h"

// The description and the OK button are centred on 132, half the width of 264: 20 plus half of
// 224, and 112 plus half of 40. The frame has the title's left edge and size but sits one unit
// lower, so the two should be moved together.
DialogTemplate AboutTemplate()
{
    // The icon is painted by the dialog at the top left, beside the version. The
    // space between the title and the OK button tells what the program does.
    return {
        "About Ondulor",
        "Helv",
        8,
        DialogCaption | DialogModalFrame,
        {47, 40, 264, 218},
        {
            {AboutDialog::VersionText, ControlKind::StaticText, "Version 1.2 Release 1.1", {52, 4, 158, 9}, StyleCentred},
            {AboutDialog::TitleText, ControlKind::StaticText, "Ondulor: the biorhythm program", {9, 30, 247, 15}, StyleCentred},
            {115, ControlKind::BlackFrame, "", {9, 31, 247, 15}},
            {UnaddressedId, ControlKind::StaticText,
             "Ondulor draws the biorhythm chart of each person in its names database: "
             "the Physical cycle of 23 days, the Emotional cycle of 28 days, the "
             "Intellectual cycle of 33 days and, if you wish, the Intuitional cycle of 38 days.",
             {20, 60, 224, 40}, StyleCentred},
            {UnaddressedId, ControlKind::StaticText,
             "Choose a day on the chart and the interpretation window tells you what the "
             "combination of the cycles on that day means. Charts and interpretations can "
             "be printed in full-, half- or quarter-page layouts.",
             {20, 106, 224, 40}, StyleCentred},
            {UnaddressedId, ControlKind::StaticText, "Press F1 in any window or dialog for help.", {20, 156, 224, 10},
             StyleCentred},
            {IDOK, ControlKind::DefPushButton, "&OK", {112, 184, 40, 14}},
        },
    };
}
