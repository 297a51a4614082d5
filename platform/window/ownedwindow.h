#pragma once

// How the windows of a program stand towards the desktop's window manager: a
// dialog belongs to its owner and has no minimize or maximize box, a disabled
// window takes no clicks and cannot be closed, and the help window works beside
// a modal dialog. A window manager knows only what the program tells it, so
// every window of both programs is made through these few calls:
//
// - DialogWindowFlags: a dialog (modal or not) and a message box: a dialog
//   window transient for its owner, with a caption and, where asked, a system
//   menu box, and no minimize or maximize button (the Motif hints say so, and a
//   dialog of fixed size cannot be maximized). The window manager's close
//   (Alt+F4) reaches every dialog with a caption, which takes it for Cancel.
// - KeepWindowsWhileModal: some window managers (openbox) ignore the Motif
//   hints and offer to minimize a dialog all the same, minimizing its owner with
//   it. While a modal dialog runs, neither it nor a window it belongs to is
//   minimized: the window manager's minimizing is undone at once, and the
//   window itself never hears of it (the main window does not save the state).
//   Other windows (the help viewer) minimize as usual.
// - HoldOwner: a modeless dialog that holds the input of its disabled owner (the
//   print job's abort dialog, the installer's status dialog). It is modal to
//   its owner while it is shown, without a loop of its own: the window manager
//   then hands it every activation of the owner, and the owner refuses to close.
// - FreeFromModalDialog: a window of its own (the help viewer) that stays usable
//   while a modal dialog runs, shown in front of that dialog.
// - NeverActivate: a small pop-up (the legend) that never becomes the active
//   window, so that the keys stay with its owner and Alt+F4 never reaches it.
// - KeepKeysWhileWindowOpens: a window that opens at the owner's request (the
//   interpretation window after Interpret) while the keys stay with the owner.
//   Many window managers activate a new window when they map it, some time after
//   the program showed it, so the keys are handed back after that, not before.
//   ReturnKeysFromDialog does the same when a modal dialog has gone. A window
//   that holds the owner's input (a modal dialog) keeps the keys it is given.
//
// What crosses to the window manager: the window type, WM_TRANSIENT_FOR, the
// Motif hints, the modal state, the input hint, and requests to activate and to
// restore a window.

#include "platform/window/fixedframe.h"

#include <Qt>

class QDialog;
class QWidget;

enum class TitleBar {
    None,
    Shown,
};

Qt::WindowFlags DialogWindowFlags(TitleBar titleBar, CloseBox closeBox);

// For the whole program; called once when the application object exists.
void KeepWindowsWhileModal();

// Call before the dialog is first shown and before its owner is disabled. For as
// long as the dialog is visible its owner cannot be closed by the window manager,
// and an activation of the owner goes on to the dialog.
void HoldOwner(QDialog& dialog);

// Makes window the transient of the modal window that now holds the input, if
// there is one, so that the modal window does not block it and the window
// manager stacks it in front. It stays so until that modal window goes.
void FreeFromModalDialog(QWidget& window);

// The window never takes the keyboard: the window manager does not give it the
// focus, and should it become active all the same, owner is activated again.
void NeverActivate(QWidget& window, QWidget& owner);

// How long after a window of the owner is shown the window manager may still
// activate it of its own accord, in milliseconds: it does so when it maps the
// window, within this time even on a loaded desktop.
inline constexpr int WindowManagerMappingTime = 2000;

// Activates owner and gives it the keyboard focus now, and again should the
// window manager activate another window owned by owner in the next
// WindowManagerMappingTime milliseconds: once, since a window manager activates
// a window it maps once, and a later activation is the user's (Alt+Tab, a
// click). Call right after showing the window.
void KeepKeysWhileWindowOpens(QWidget& owner);

// Gives owner the keys back after a modal dialog of its has gone, and again
// should the window manager activate another window owned by owner in the next
// WindowManagerMappingTime milliseconds: the window manager chooses who gets
// the keys when a window goes, and some (marco) choose another window of the
// owner (the interpretation window) over the one the dialog belongs to.
void ReturnKeysFromDialog(QWidget& owner);

// Brings window to the front for the user, as when another copy of the program
// asks for it: a minimized window is restored with one request, and the window
// raised and activated (the toolkit asks for that once the window manager has
// mapped it again); it keeps the keys while its own windows come back with it.
void BringForward(QWidget& window);
