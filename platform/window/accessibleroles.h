#pragma once

// What assistive technology is told about the program's own kinds of control
// where the toolkit's guess is wrong for them:
//
// - a dialog's radio button, marked with the property named
//   ProgramRadioButtonProperty, is a radio button, though it keeps out of the
//   toolkit's exclusive groups (the program switches its groups itself);
// - a top-level window made from a plain widget (the main window, the legend,
//   the interpretation and help windows) is a window, named by its caption,
//   rather than a nameless filler;
// - a drop-down list is named by the label it was given (its accessible name),
//   and its value is the item shown; the toolkit's own list on this desktop
//   gives only the item;
// - a button that the window presses for a key of its own (the tool bar's
//   letters) reports that key as its shortcut, set as the property named
//   AccessibleKeyProperty, without the toolkit's shortcut that would press it a
//   second time.
//
// Only the accessibility bridge sees these interfaces; nothing of the controls'
// behaviour changes. Installed once, before any window is shown; installing again
// does nothing.

inline constexpr const char* AccessibleKeyProperty = "AccessibleKey";
inline constexpr const char* ProgramRadioButtonProperty = "ProgramRadioButton";

void InstallAccessibleRoles();

// Drops the interface the toolkit may have made for widget while it was still
// being constructed (before its own kind was known), so the next look makes it
// afresh. For widgets not yet shown only.
class QWidget;
void RenewAccessibleInterface(QWidget& widget);
