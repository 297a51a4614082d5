#pragma once
// The installer's main window: a full-screen dark blue backdrop on which the two
// title bitmaps appear two seconds apart; two seconds after the second, the
// start runs the welcome dialog and, on Continue, the whole installation, and then
// closes the window, which ends the program. It is also the client of the Program
// Manager conversation, through its DDE window.
//
// What happens at the start can be handed in, so that tests can follow the title
// sequence without the dialogs.
#include "installer/ddeclientwindow.h"
#include "installer/installstate.h"
#include "installer/pmgroup.h"
#include "platform/gdi/bitmap.h"

#include <QTimer>
#include <QWidget>

#include <functional>

class QPaintEvent;

// The time between the titles, and from the second title to the start.
inline constexpr int TitleTimerPeriod = 2000; // milliseconds

class InstallerWindow final : public QWidget {
public:
    // onStart runs at the start, before the window closes; without one it is the
    // welcome dialog and the installation.
    explicit InstallerWindow(InstallState& state, std::function<void(InstallerWindow&)> onStart = {});
    ~InstallerWindow() override;


    // The welcome dialog, and the installation when the user continues.
    void RunWelcomeAndInstallation();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void SetupWindow();
    void TimerTick();
    void Start();
    void FillScreen();

    InstallState& State;
    std::function<void(InstallerWindow&)> OnStart;
    Bitmap Title1;
    Bitmap Title2;
    int Phase = 0;
    QTimer TitleTimer;
    DdeConversation Dde;
    DdeClientWindow DdeWindow{Dde};
};
