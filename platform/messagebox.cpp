/*
 * Turns the MB_ flags into a Qt message box and the button pressed back into an ID answer.
 * MessageBox takes the icon from IconOf and the pairs of button and answer from ButtonsOf, then
 * uses that one list both to add the buttons and to look up the result. Answerer and BeepListener
 * are shared by the whole program and, when set, take over before Qt is used.
 */
#include "platform/messagebox.h"

#include "platform/window/ownedwindow.h"

#include <QApplication>
#include <QAbstractButton>
#include <QMessageBox>
#include <QString>

#include <vector>

namespace {

std::function<int(const MessageBoxCall&)> Answerer;
std::function<void(unsigned)> BeepListener;

QMessageBox::Icon IconOf(unsigned flags)
{
    // The icon is one value in these four bits, not a set of flags: MB_ICONEXCLAMATION, 0x0030,
    // has the bits of stop and question together, so testing single bits would mistake it.
    switch (flags & 0x00F0) {
    case MB_ICONSTOP: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

struct ButtonChoice {
    QMessageBox::StandardButton Button;
    int Answer;
};

// The order matters to MessageBox: MB_DEFBUTTON2 picks the second entry and Escape the last, so
// Cancel, or No where there is no Cancel, has to stay at the end.
std::vector<ButtonChoice> ButtonsOf(unsigned flags)
{
    switch (flags & 0x000F) {
    case MB_OKCANCEL: return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNOCANCEL: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    default: return {{QMessageBox::Ok, IDOK}};
    }
}

} // namespace

int MessageBox(QWidget* owner, std::string_view text, std::string_view caption, unsigned flags)
{
    if (Answerer)
        return Answerer({std::string(text), std::string(caption), flags});

    QMessageBox box(IconOf(flags), QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())),
                    QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), QMessageBox::NoButton,
                    owner != nullptr ? owner : QApplication::activeWindow());
    box.setWindowFlags(DialogWindowFlags(TitleBar::Shown, CloseBox::With));
    const auto choices = ButtonsOf(flags);
    for (const auto& choice : choices)
        box.addButton(choice.Button);
    // MB_YESNO with MB_DEFBUTTON2 gives index 1, No; a box with OK alone stays at 0, inside the
    // list.
    const std::size_t defaultIndex = (flags & MB_DEFBUTTON2) != 0 && choices.size() > 1 ? 1 : 0;
    box.setDefaultButton(choices[defaultIndex].Button);
    box.setEscapeButton(choices.back().Button);
    box.exec();
    for (const auto& choice : choices) {
        if (box.clickedButton() == box.button(choice.Button))
            return choice.Answer;
    }
    return choices.back().Answer; // closed without a button: as Escape
}

void MessageBeep(unsigned flags)
{
    if (BeepListener) {
        BeepListener(flags);
        return;
    }
    QApplication::beep();
}

void SetMessageBoxAnswererForTesting(std::function<int(const MessageBoxCall&)> answerer)
{
    Answerer = std::move(answerer);
}

void SetMessageBeepListenerForTesting(std::function<void(unsigned)> listener)
{
    BeepListener = std::move(listener);
}
