#pragma once

// How the windows of a program stand towards the desktop's window manager: a
// dialog belongs to its owner and has no minimize or maximize box, a disabled
// window takes no clicks and cannot be closed, and the help window works beside
// a modal dialog. A window manager knows only what the program tells it, so
// every window of both programs is made through these few calls:
//
// - DialogWindowFlags: a dialog (modal or not) and a message box: a dialog
//   window transient for its owner, with a caption and, where asked, a close
//   box, and no minimize or maximize button (the Motif hints say so, and a
//   dialog of fixed size cannot be maximized).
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
