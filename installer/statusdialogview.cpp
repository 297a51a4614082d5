#include "installer/statusdialogview.h"

#include "installer/installmessages.h"

#include <QCoreApplication>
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
    Status->Create();
    Status->SetDlgItemText(StatusDialog::TitleText, InstallingFileText);
    if (MainWindow != nullptr)
        MainWindow->setEnabled(false);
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

void StatusDialogView::Close()
{
    Status.reset();
    if (MainWindow != nullptr)
        MainWindow->setEnabled(true);
}
