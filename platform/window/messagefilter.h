#pragma once

// The program-wide message filter: while a modal dialog or a menu of the program
// is open, F1 and the right mouse button in it post a message to one window
// (the main window's help request), and the dialog or menu then goes on to handle
// the key or click as usual. The window answers the message after the current
// event, through its own queue.
//
// It looks at input as the desktop delivers it to the program's windows, once per
// key press or click, and never swallows an event. Outside dialogs and menus it
// does nothing: there the windows handle F1 and the right button themselves.

#include <QObject>

class QWidget;

class MessageFilter final : public QObject {
public:
    // Installs the filter on the whole program; it posts message to target.
    MessageFilter(QWidget& target, unsigned message);
    // Removes the filter.
    ~MessageFilter() override;

    MessageFilter(const MessageFilter&) = delete;
    MessageFilter& operator=(const MessageFilter&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* Target = nullptr;
    unsigned Message = 0;
};
