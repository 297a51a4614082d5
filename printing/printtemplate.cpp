#include "printing/printtemplate.h"

#include "platform/messagebox.h"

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
            {114, ControlKind::StaticText, "", {6, 3, 202, 9}},
            {4, ControlKind::StaticText, "Title", {6, 18, 18, 8}},
            {101, ControlKind::Edit, "", {27, 16, 181, 12}, StyleAutoHScroll},
            {106, ControlKind::GroupBox, "Print", {6, 32, 99, 46}},
            {102, ControlKind::AutoRadioButton, "&Biorhythm chart only", {13, 44, 83, 10}},
            {103, ControlKind::AutoRadioButton, "&Interpretation only", {13, 55, 79, 10}},
            {104, ControlKind::AutoRadioButton, "Chart &and interpretation", {13, 66, 87, 10}},
            {113, ControlKind::GroupBox, "Chart format", {109, 32, 99, 46}},
            {106, ControlKind::AutoRadioButton, "&Full page", {116, 44, 83, 10}},
            {107, ControlKind::AutoRadioButton, "&Half page", {116, 55, 79, 10}},
            {108, ControlKind::AutoRadioButton, "&Quarter page", {116, 66, 87, 10}},
            {128, ControlKind::StaticText, "Paper size (w × h):", {6, 84, 64, 9}},
            {129, ControlKind::StaticText, "", {69, 84, 139, 9}},
            {124, ControlKind::GroupBox, "Margins", {6, 95, 202, 54}},
            {130, ControlKind::AutoCheckBox, "&Use default margins", {15, 106, 96, 10}},
            {120, ControlKind::StaticText, "Left", {15, 121, 24, 10}},
            {116, ControlKind::Edit, "", {43, 119, 30, 12}, StyleAutoHScroll},
            {123, ControlKind::StaticText, "Right", {15, 133, 26, 10}},
            {117, ControlKind::Edit, "", {43, 133, 30, 12}, StyleAutoHScroll},
            {121, ControlKind::StaticText, "Top", {86, 121, 24, 10}},
            {118, ControlKind::Edit, "", {114, 119, 30, 12}, StyleAutoHScroll},
            {122, ControlKind::StaticText, "Bottom", {86, 134, 26, 10}},
            {119, ControlKind::Edit, "", {114, 133, 30, 12}, StyleAutoHScroll},
            {125, ControlKind::RadioButton, "I&nches", {167, 120, 36, 11}},
            {126, ControlKind::RadioButton, "c&m", {167, 134, 28, 10}},
            {112, ControlKind::GroupBox, "Curves", {6, 155, 99, 62}},
            {110, ControlKind::AutoRadioButton, "&Thin solid", {13, 170, 42, 12}},
            {131, ControlKind::AutoRadioButton, "Thic&k solid", {13, 183, 45, 12}},
            {132, ControlKind::AutoRadioButton, "B&roken", {13, 196, 46, 12}},
            {133, ControlKind::GroupBox, "Colours", {109, 155, 99, 62}},
            {111, ControlKind::DropDownList, "", {113, 168, 91, 76}},
            {127, ControlKind::GroupBox, "Reset colours", {113, 184, 91, 30}},
            {105, ControlKind::PushButton, "Scr&een", {117, 197, 37, 14}},
            {109, ControlKind::PushButton, "M&ono", {163, 197, 37, 14}},
            {IDOK, ControlKind::DefPushButton, "&Print", {8, 227, 58, 14}},
            {115, ControlKind::PushButton, "&Setup printer...", {76, 227, 58, 14}},
            {IDCANCEL, ControlKind::PushButton, "&Cancel", {146, 227, 58, 14}},
        },
    };
}
