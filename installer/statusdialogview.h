#pragma once
// The copy step's view of the status dialog and the main window: it creates the
// status dialog over the main window, disables the main window while the files
// are copied, forwards the progress and lets the user reach Cancel between two
// files by handling the events that are waiting.
#include "installer/copystatusview.h"
#include "installer/statusdialog.h"

#include <memory>

class QWidget;

class StatusDialogView final : public CopyStatusView {
public:
    explicit StatusDialogView(QWidget* mainWindow);
    ~StatusDialogView() override;

    void Open() override;
    void StartFile(std::string_view targetName, int j, int n) override;
    bool PumpStatusMessages() override;
    void Resume() override;
    void Close() override;

    // The dialog while it exists, else null.
    StatusDialog* Dialog() const { return Status.get(); }

private:
    // Shows the dialog on the screen, active and painted, before a file is copied.
    void ShowAtOnce();
    void WaitForKeysHeldByReader();

    // The longest wait for the window manager to show the status dialog and give
    // it the focus, and how often it looks.
    static constexpr int SettleMilliseconds = 500;
    static constexpr int SettlePollMilliseconds = 10;

    QWidget* MainWindow = nullptr;
    std::unique_ptr<StatusDialog> Status;
};
