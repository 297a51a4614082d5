#include "installer/statusdialogview.h"

#include "installer/installmessages.h"
#include "platform/window/ownedwindow.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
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
    WaitForKeysHeldByReader();
    return Status->CancelRequested();
}

void StatusDialogView::WaitForKeysHeldByReader()
{
    // With assistive technology on, the toolkit hands each key to the screen
    // reader first and delivers it only once the reader answers, at the latest
    // after the toolkit's 100 ms: a key pressed during the copy would otherwise
    // come after the copy has looked. So the events are taken in for twice that
    // long, unless a command has asked to quit before.
    constexpr qint64 ReaderAnswerTime = 200;
    constexpr int WakeInterval = 10;
    if (!QAccessible::isActive())
        return;
    QElapsedTimer waited;
    waited.start();
    QTimer wake;
    wake.start(WakeInterval);
    while (!Status->CancelRequested() && waited.elapsed() < ReaderAnswerTime)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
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
