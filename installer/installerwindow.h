#pragma once
// The installer's main window: a full-screen dark blue backdrop on which the two
// title bitmaps appear two seconds apart; two seconds after the second, it posts
// itself StartMessage, which runs the welcome dialog and, on Continue, the whole
// installation, and then closes the window, which ends the program. It is also the
// client of the Program Manager conversation, through its DDE window.
//
// What happens on StartMessage can be handed in, so that tests can follow the
// title sequence without the dialogs.
#include "installer/ddeclientwindow.h"
#include "installer/installstate.h"
#include "installer/pmgroup.h"
#include "platform/gdi/bitmap.h"

#include <QWidget>

#include <functional>

class QPaintEvent;

inline constexpr unsigned StartMessage = 0x7000;
inline constexpr unsigned TitleTimer = 1;
inline constexpr unsigned TitleTimerPeriod = 2000;
inline constexpr unsigned WM_CLOSE = 0x0010;
inline constexpr unsigned SC_MAXIMIZE = 0xF030;

class InstallerWindow final : public QWidget {
public:
    // onStart runs on StartMessage before the window closes; without one it is the
    // welcome dialog and the installation.
    explicit InstallerWindow(InstallState& state, std::function<void(InstallerWindow&)> onStart = {});
    ~InstallerWindow() override;


    // The welcome dialog, and the installation when the user continues.
    void RunWelcomeAndInstallation();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void SetupWindow();
    void TimerTick();
    void Start();

    InstallState& State;
    std::function<void(InstallerWindow&)> OnStart;
    Bitmap Title1;
    Bitmap Title2;
    int Phase = 0;
    bool Started = false;
    DdeConversation Dde;
    DdeClientWindow DdeWindow{Dde};
};
