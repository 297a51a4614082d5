/*
 * Builds the abort dialog's template by value: two centred text lines, whose ids AbortDialog uses
 * to fill them, above a default push button that carries IDCANCEL.
 */
#include "printing/aborttemplate.h"

#include "platform/messagebox.h"
#include "printing/abortdialog.h"

DialogTemplate AbortTemplate()
{
    return {
        "",
        "Helv",
        8,
        DialogCaption | DialogModalFrame | DialogVisible,
        {76, 65, 116, 54},
        {
            {AbortDialog::ProgressText, ControlKind::StaticText, "", {2, 6, 111, 8}, StyleCentred},
            {AbortDialog::PageNumberText, ControlKind::StaticText, "", {30, 19, 54, 8}, StyleCentred},
            {IDCANCEL, ControlKind::DefPushButton, "&Cancel", {37, 34, 40, 14}},
        },
    };
}
