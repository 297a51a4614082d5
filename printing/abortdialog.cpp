#include "printing/abortdialog.h"

#include "app/chartsettings.h"
#include "chart/mainwindow.h"
#include "platform/window/windowmessage.h"
#include "printing/aborttemplate.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <string>

AbortDialog::AbortDialog(QWidget* parent, bool& cancelled)
    : Dialog(AbortTemplate(), parent)
    , Cancelled(cancelled)
{
}

void AbortDialog::SetProgressText(std::string_view text)
{
    SetDlgItemText(ProgressText, text);
}

void AbortDialog::ShowPageNumber(int pageNumber)
{
    SetDlgItemText(PageNumberText, std::to_string(pageNumber));
}

void AbortDialog::SetupWindow()
{
    // The page number keeps its place as it counts up because every digit is
    // as wide as every other in the fixed-pitch font.
    if (QWidget* number = GetDlgItem(PageNumberText))
        number->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setFocus();
}

void AbortDialog::Command(int /*id*/, int /*code*/)
{
    // The dialog stays up: the job sees the mark at its next message loop or
    // page end and closes the dialog as it ends.
    Cancelled = true;
}

void AbortDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        AskForHelp();
        return;
    }
    Dialog::keyPressEvent(event);
}

void AbortDialog::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        AskForHelp();
        return;
    }
    Dialog::mousePressEvent(event);
}

void AbortDialog::AskForHelp()
{
    // The main window answers with the help of HelpContext, which is the
    // printing topic for as long as the job runs.
    if (QWidget* owner = parentWidget())
        PostMessage(owner, HelpRequest);
}
