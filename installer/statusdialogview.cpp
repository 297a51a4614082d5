#include "installer/statusdialogview.h"

#include "installer/installmessages.h"
#include "platform/window/ownedwindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QWindow>
#include <QWidget>

StatusDialogView::StatusDialogView(QWidget* mainWindow)
    : MainWindow(mainWindow)
{
}

StatusDialogView::~StatusDialogView()
{
    Close();
}

void StatusDialogView::Open()
{
    Status = std::make_unique<StatusDialog>(MainWindow);
    HoldOwner(*Status);
    Status->Create();
    Status->SetDlgItemText(StatusDialog::TitleText, InstallingFileText);
    if (MainWindow != nullptr)
        MainWindow->setEnabled(false);
    ShowAtOnce();
}

void StatusDialogView::StartFile(std::string_view targetName, int j, int n)
{
    if (!Status)
        return;
    Status->ClearCancelRequest();
    Status->SetDlgItemText(StatusDialog::FileText, targetName);
    Status->UpdateProgress(j, n);
}

bool StatusDialogView::PumpStatusMessages()
{
    if (!Status)
        return false;
    // The events already waiting include the clicks on Cancel since the last file.
    if (!Status->CancelRequested())
        QCoreApplication::processEvents();
    return Status->CancelRequested();
}

void StatusDialogView::Resume()
{
    ShowAtOnce();
}

void StatusDialogView::ShowAtOnce()
{
    if (!Status)
        return;
    StatusDialog* dialog = Status.get();
    dialog->raise();
    dialog->activateWindow();
    dialog->QWidget::setFocus();
    // The window manager shows the dialog, takes a closed box away and hands the
    // focus on in its own time, while the copy of a large file takes none: wait
    // for the dialog to be on the screen and active (not long, and never for the
    // user's input, which waits for the next look between two files), then
    // paint what the closed boxes uncovered.
    QElapsedTimer waited;
    waited.start();
    const auto settled = [dialog] {
        return dialog->windowHandle() != nullptr && dialog->windowHandle()->isExposed() &&
               QApplication::activeWindow() == dialog;
    };
    while (!settled() && waited.elapsed() < SettleMilliseconds) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(SettlePollMilliseconds);
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (MainWindow != nullptr)
        MainWindow->repaint();
    dialog->repaint();
}

void StatusDialogView::Close()
{
    Status.reset();
    if (MainWindow != nullptr)
        MainWindow->setEnabled(true);
}
