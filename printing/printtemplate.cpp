/*
 * Returns the whole print dialog as one braced value: caption, font name and size, frame style,
 * the dialog's rectangle, then the list of controls. Controls with a named id take it from
 * PrintDialog or from the print option constants, so the dialog's code and this table share one
 * set of ids. The bare numbers belong to labels and group frames. The printer line, title, paper
 * size, margin boxes and colour list carry no text here, since what they show is known only at run
 * time.
 */
#include "printing/printtemplate.h"

#include "platform/messagebox.h"
#include "printing/printdialog.h"

// Rectangles are left, top, width and height in dialog units: the Cancel button at 146 with width
// 58 ends at 204, inside the dialog's 216. The colour list's height of 76 reaches down to 244,
// across the reset frame that starts at 184, because a drop-down list's height counts its opened
// list, as in Windows dialog resources. The inch and centimetre buttons are plain radio buttons,
// which by the same convention do not check themselves when clicked, unlike the automatic ones.
// Each letter marked with & occurs once in the dialog, so a new control needs a free one.
DialogTemplate PrintTemplate()
{
    // The id 106 names both the "Print" frame and the "Full page" button; the
    // dialog only ever addresses the button by it.
    return {
        "Ondulor: Print",
        "Helv",
        8,
        DialogCaption | DialogModalFrame,
        {51, 20, 216, 246},
        {
            {PrintDialog::PrinterText, ControlKind::StaticText, "", {6, 3, 202, 9}},
            {4, ControlKind::StaticText, "Title", {6, 18, 18, 8}},
            {PrintDialog::TitleBox, ControlKind::Edit, "", {27, 16, 181, 12}, StyleAutoHScroll},
            {106, ControlKind::GroupBox, "Print", {6, 32, 99, 46}},
            {PrintChartOnly, ControlKind::AutoRadioButton, "&Biorhythm chart only", {13, 44, 83, 10}},
            {PrintInterpretationOnly, ControlKind::AutoRadioButton, "&Interpretation only", {13, 55, 79, 10}},
            {PrintChartAndInterpretation, ControlKind::AutoRadioButton, "Chart &and interpretation", {13, 66, 87, 10}},
            {PrintDialog::ChartFormatFrame, ControlKind::GroupBox, "Chart format", {109, 32, 99, 46}},
            {PrintFullPage, ControlKind::AutoRadioButton, "&Full page", {116, 44, 83, 10}},
            {PrintHalfPage, ControlKind::AutoRadioButton, "&Half page", {116, 55, 79, 10}},
            {PrintQuarterPage, ControlKind::AutoRadioButton, "&Quarter page", {116, 66, 87, 10}},
            {128, ControlKind::StaticText, "Paper size (w × h):", {6, 84, 64, 9}},
            {PrintDialog::PaperSizeField, ControlKind::StaticText, "", {69, 84, 139, 9}},
            {124, ControlKind::GroupBox, "Margins", {6, 95, 202, 54}},
            {PrintDialog::DefaultMarginsBox, ControlKind::AutoCheckBox, "&Use default margins", {15, 106, 96, 10}},
            {120, ControlKind::StaticText, "Left", {15, 121, 24, 10}},
            {PrintDialog::MarginBox(LeftMargin), ControlKind::Edit, "", {43, 119, 30, 12}, StyleAutoHScroll},
            {123, ControlKind::StaticText, "Right", {15, 133, 26, 10}},
            {PrintDialog::MarginBox(RightMargin), ControlKind::Edit, "", {43, 133, 30, 12}, StyleAutoHScroll},
            {121, ControlKind::StaticText, "Top", {86, 121, 24, 10}},
            {PrintDialog::MarginBox(TopMargin), ControlKind::Edit, "", {114, 119, 30, 12}, StyleAutoHScroll},
            {122, ControlKind::StaticText, "Bottom", {86, 134, 26, 10}},
            {PrintDialog::MarginBox(BottomMargin), ControlKind::Edit, "", {114, 133, 30, 12}, StyleAutoHScroll},
            {PrintDialog::InchesButton, ControlKind::RadioButton, "I&nches", {167, 120, 36, 11}},
            {PrintDialog::CentimetresButton, ControlKind::RadioButton, "c&m", {167, 134, 28, 10}},
            {112, ControlKind::GroupBox, "Curves", {6, 155, 99, 62}},
            {PrintThinSolid, ControlKind::AutoRadioButton, "&Thin solid", {13, 170, 42, 12}},
            {PrintThickSolid, ControlKind::AutoRadioButton, "Thic&k solid", {13, 183, 45, 12}},
            {PrintBroken, ControlKind::AutoRadioButton, "B&roken", {13, 196, 46, 12}},
            {133, ControlKind::GroupBox, "Colours", {109, 155, 99, 62}},
            {PrintDialog::ColourList, ControlKind::DropDownList, "", {113, 168, 91, 76}},
            {127, ControlKind::GroupBox, "Reset colours", {113, 184, 91, 30}},
            {PrintDialog::ScreenResetButton, ControlKind::PushButton, "Scr&een", {117, 197, 37, 14}},
            {PrintDialog::MonoResetButton, ControlKind::PushButton, "M&ono", {163, 197, 37, 14}},
            {IDOK, ControlKind::DefPushButton, "&Print", {8, 227, 58, 14}},
            {PrintDialog::SetupPrinterButton, ControlKind::PushButton, "&Setup printer...", {76, 227, 58, 14}},
            {IDCANCEL, ControlKind::PushButton, "&Cancel", {146, 227, 58, 14}},
        },
    };
}
