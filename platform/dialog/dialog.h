#pragma once

// The base of every dialog of the two programs: a dialog built from its template,
// run modally or modelessly with a parent, whose handlers are bound to control
// ids and notification codes. It keeps these conventions, so that a dialog's code
// reads like its algorithm:
// - the controls are made from the template before the set-up hook runs, and the
//   set-up hook (SetupWindow) runs once, before the dialog is first shown;
// - every notification of a control reaches Command(id, code), which calls the
//   handler bound to that pair; an unbound click of button 1 or 2 ends the dialog
//   with that result;
// - Enter gives the command of the focused push button, or else of the default
//   push button (1 when there is none); Escape gives the command of id 2, whether
//   or not there is such a button; a mnemonic of a button clicks it at once; the
//   arrow keys move through a group of radio buttons and click the one reached;
// - the scroll requests of a scroll bar control reach Scroll(id, code, position)
//   and its bound handler, and the control moves only when told to (it is the
//   window layer's ScrollBar; Tab reaches it and the arrow keys move it);
// - the operations on controls take the control's id and are named after what
//   they do to it (SetDlgItemText, CheckRadioButton, AddString, SetCurSel...).
// Texts are UTF-8; lengths are counted in characters.
//
// A dialog stays usable while the window it belongs to is disabled.
//
// It does not own any state of the program and shows no message boxes itself.
// A derived dialog overrides SetupWindow, binds its handlers in its constructor
// or in SetupWindow, and may override Command to see every command first (a
// dialog that ends on any command does that) and Paint to draw into its client
// area. Destroy a modeless dialog from outside its own handlers (deleteLater).

#include "platform/dialog/dialogbaseunits.h"
#include "platform/dialog/dialogcontrol.h"
#include "platform/dialog/dialogtemplate.h"
#include "platform/dialog/notifications.h"
#include "platform/messagebox.h"

#include <QDialog>
#include <QLineEdit>
#include <QPointer>

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class DeviceContext;
class QEvent;
class QKeyEvent;
class QPaintEvent;

class Dialog : public QDialog {
public:
    using Handler = std::function<void()>;
    using ScrollHandler = std::function<void(unsigned code, int position)>;

    // Builds the dialog and its controls; parent is the window it belongs to and
    // whose client area its place is counted from (none: the screen).
    Dialog(const DialogTemplate& dialogTemplate, QWidget* parent);
    ~Dialog() override;

    // Runs the dialog modally and gives the result it was ended with. When the
    // set-up hook already ends it, the dialog is never shown. A dialog that had
    // the keys when it ended gives them back to the window it belongs to.
    int Execute();
    // Runs the set-up hook and shows the dialog modelessly when its template says
    // it is visible; the caller goes on at once. False when the set-up ended it.
    bool Create();
    // Ends the dialog with result: Execute returns it; a modeless dialog hides.
    void EndDialog(int result);
    bool IsEnded() const { return Ended; }

    // Binds handler to a notification; a later binding of the same pair replaces
    // it, an empty one removes it.
    void OnNotify(int id, int code, Handler handler);
    void OnClicked(int id, Handler handler) { OnNotify(id, BN_CLICKED, std::move(handler)); }
    void OnScroll(int id, ScrollHandler handler);

    // The widget of control id, or null. Where two controls share an id, the one
    // that is not a group box.
    QWidget* GetDlgItem(int id) const;
    // The base units this dialog was built with.
    const DialogBaseUnits& BaseUnits() const { return Base; }

    void SetWindowText(std::string_view caption);

    // Text of a static text, button, group box, edit box, the edit field of a
    // simple combo box or the chosen item of a drop-down list.
    void SetDlgItemText(int id, std::string_view text);
    // At most maxChars characters of it; empty for an unknown id.
    std::string GetDlgItemText(int id, std::size_t maxChars) const;
    void SetDlgItemInt(int id, int value);
    // The most characters the user can type into an edit box or a simple combo box.
    void LimitText(int id, std::size_t maxChars);

    void CheckDlgButton(int id, int check);
    int IsDlgButtonChecked(int id) const;
    // Switches on checkId and off every other button whose id lies in firstId..lastId.
    void CheckRadioButton(int firstId, int lastId, int checkId);

    // Simple combo boxes and drop-down lists; items count from 0, CB_ERR where
    // there is no such item or no such list. None of them notifies.
    int AddString(int id, std::string_view text);
    int InsertString(int id, int index, std::string_view text); // index -1 appends
    int DeleteString(int id, int index);                        // gives the count left
    void ResetContent(int id);
    int SetCurSel(int id, int index); // -1 selects nothing
    int GetCurSel(int id) const;
    int GetCount(int id) const;
    std::string GetLBText(int id, int index) const;

    // Scroll bar controls.
    void SetScrollRange(int id, int minimum, int maximum);
    int SetScrollPos(int id, int position); // gives the previous position
    int GetScrollPos(int id) const;

    void EnableWindow(int id, bool enable);
    // Gives control id the focus; an edit field's text is selected.
    void SetFocus(int id);

protected:
    // The set-up hook: the controls exist, the dialog is not shown yet.
    virtual void SetupWindow() {}
    // Every command of a control, Enter and Escape. The default calls the bound
    // handler or, for an unbound click of 1 or 2, ends the dialog with that id.
    virtual void Command(int id, int code);
    virtual void Scroll(int id, unsigned code, int position);
    // Draws into the client area, after the background and the controls' frames.
    virtual void Paint(DeviceContext& dc);

    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void accept() override;
    void reject() override;

private:
    const DialogControl* Find(int id) const;
    const DialogControl* ControlOf(const QWidget* widget) const;
    void BindNotifications(const DialogControl& control);
    void Notify(int id, int code);
    void RunSetup();
    void PlaceOnParent();
    bool HandleKey(const QKeyEvent& key);
    void PressEnter();
    void PressEscape();
    bool PressMnemonic(QChar letter);
    bool MoveInRadioGroup(int direction);
    int DefaultButtonId() const;

    DialogTemplate Template;
    DialogBaseUnits Base;
    std::vector<DialogControl> Controls;
    std::map<std::pair<int, int>, Handler> Handlers;
    std::map<int, ScrollHandler> ScrollHandlers;
    int Result = 0;
    bool Ended = false;
    bool EndedWithKeys = false;
    bool SetUp = false;
    // Set while the program changes a list's selection, which notifies nothing.
    bool ProgramChange = false;
    // A control of the dialog has had the focus.
    bool FirstFocusTaken = false;
    // The edit field whose text is chosen once its focus has been told.
    QPointer<QLineEdit> PendingSelection;
    void SelectAfterFocusIsTold(QLineEdit& edit);
};
