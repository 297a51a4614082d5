#include "installer/installerwindow.h"

#include "installer/checkinffile.h"
#include "installer/checksourcefiles.h"
#include "installer/copyfiles.h"
#include "installer/runinstallation.h"
#include "installer/statusdialogview.h"
#include "installer/targetdialog.h"
#include "installer/targetdir.h"
#include "installer/titlebitmaps.h"
#include "installer/welcomedialog.h"
#include "platform/gdi/paintdevicecontext.h"
#include "platform/window/windowmessage.h"

#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QTimer>

namespace {

constexpr COLORREF DarkBlue = RGB(0, 0, 128);
constexpr COLORREF Yellow = RGB(255, 255, 0);

} // namespace

InstallerWindow::InstallerWindow(InstallState& state, std::function<void(InstallerWindow&)> onStart)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    , State(state)
    , OnStart(std::move(onStart))
    , Title1(TitleBitmap("TITLE1"))
    , Title2(TitleBitmap("TITLE2"))
{
    setWindowTitle(QStringLiteral("Install"));
    QPalette backdrop = palette();
    backdrop.setColor(QPalette::Window, QColor(0, 0, 128));
    setPalette(backdrop);
    setAutoFillBackground(true);
    // The set-up runs once the window exists, as the first thing its loop does.
    QTimer::singleShot(0, this, [this] { SetupWindow(); });
}

InstallerWindow::~InstallerWindow() = default;

void InstallerWindow::SetupWindow()
{
    PostMessage(this, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    if (SetTimer(this, TitleTimer, TitleTimerPeriod) == 0) {
        Phase = 3;
        PostMessage(this, StartMessage);
    }
}

void InstallerWindow::TimerTick()
{
    ++Phase;
    if (Phase > 2) {
        KillTimer(this, TitleTimer);
        PostMessage(this, StartMessage);
        return;
    }
    update();
}

void InstallerWindow::Start()
{
    // StartMessage comes once; a stray second one must not start a second run.
    if (Started)
        return;
    Started = true;
    if (OnStart)
        OnStart(*this);
    else
        RunWelcomeAndInstallation();
    PostMessage(this, WM_CLOSE);
}

void InstallerWindow::RunWelcomeAndInstallation()
{
    if (WelcomeDialog(this).Execute() != IDOK)
        return;
    InstallSteps steps;
    steps.CheckInfFile = [this] { return CheckInfFile(State, this); };
    steps.CheckSourceFiles = [this] { return CheckSourceFiles(State, this); };
    steps.CheckTargetDir = [this] { return CheckTargetDir(State, [this] { TargetDialog(State, this).Execute(); }); };
    steps.CopyFiles = [this] {
        StatusDialogView status(this);
        return CopyFiles(State, this, status);
    };
    steps.SetUpPMGroup = [this] { return SetUpPMGroup(State, Dde, DdeWindow.Handle(), this); };
    RunInstallation(State, this, steps);
}

bool InstallerWindow::event(QEvent* event)
{
    if (event->type() == WindowMessageEvent::EventType()) {
        const auto& message = static_cast<const WindowMessageEvent&>(*event);
        switch (message.Message()) {
        case WM_SYSCOMMAND:
            if (message.WParam() == SC_MAXIMIZE) {
                // Without a window manager to honour the full-screen state, the
                // window is given the screen's size itself.
                if (QScreen* display = screen())
                    setGeometry(display->geometry());
                showFullScreen();
            }
            return true;
        case WM_TIMER:
            if (message.WParam() == TitleTimer)
                TimerTick();
            return true;
        case StartMessage:
            Start();
            return true;
        case WM_CLOSE:
            close();
            return true;
        default:
            return true;
        }
    }
    return QWidget::event(event);
}

void InstallerWindow::paintEvent(QPaintEvent* /*event*/)
{
    if (Phase == 0)
        return;
    PaintDeviceContext dc(*this);
    // The letters are the white pixels of the bitmaps, so they take the background colour.
    dc.SetTextColor(DarkBlue);
    dc.SetBkColor(Yellow);
    dc.BitBlt(20, 20, Title1Width, Title1Height, Title1, 0, 0);
    if (Phase > 1)
        dc.BitBlt(25, 72, Title2Width, Title2Height, Title2, 0, 0);
}
