/*
 * Runs the title sequence as a small state machine on Phase, which the timer advances and
 * paintEvent reads to decide what to draw. The constructor queues SetupWindow, which starts the
 * timer; the third tick stops it and queues Start. Start blocks while the handed-in function or
 * the dialogs run, then queues the close.
 */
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

#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QTimer>

namespace {

// Equals the backdrop colour set in the constructor. The black pixels of the titles take it as
// text colour and merge with the backdrop, so change both together.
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
    QMetaObject::invokeMethod(this, &InstallerWindow::FillScreen, Qt::QueuedConnection);
    TitleTimer.setInterval(TitleTimerPeriod);
    connect(&TitleTimer, &QTimer::timeout, this, &InstallerWindow::TimerTick);
    TitleTimer.start();
}

void InstallerWindow::FillScreen()
{
    // Without a window manager to honour the full-screen state, the window is
    // given the screen's size itself.
    if (QScreen* display = screen())
        setGeometry(display->geometry());
    showFullScreen();
}

// Phase goes 1, 2, 3 at about 2, 4 and 6 seconds. It stays at 3, so later repaints still draw both
// titles.
void InstallerWindow::TimerTick()
{
    ++Phase;
    if (Phase > 2) {
        // Stopped before Start is queued: the dialogs run event loops of their own, in which
        // another tick would queue Start again.
        TitleTimer.stop();
        QMetaObject::invokeMethod(this, &InstallerWindow::Start, Qt::QueuedConnection);
        return;
    }
    update();
}

void InstallerWindow::Start()
{
    if (OnStart)
        OnStart(*this);
    else
        RunWelcomeAndInstallation();
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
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
        // The view lives only as long as this step, since CopyFiles holds it by reference.
        StatusDialogView status(this);
        return CopyFiles(State, this, status);
    };
    // DdeWindow was built on the same Dde, so the replies it receives change the conversation this
    // step waits on.
    steps.SetUpPMGroup = [this] { return SetUpPMGroup(State, Dde, DdeWindow.Handle(), this); };
    RunInstallation(State, this, steps);
}

void InstallerWindow::paintEvent(QPaintEvent* /*event*/)
{
    if (Phase == 0)
        return;
    PaintDeviceContext dc(*this);
    // The letters are the white pixels of the bitmaps, so they take the background colour.
    dc.SetTextColor(DarkBlue);
    dc.SetBkColor(Yellow);
    // Moving or resizing the titles also affects TitleBottom in placedialog.h, which keeps the
    // dialogs below them.
    dc.BitBlt(20, 20, Title1Width, Title1Height, Title1, 0, 0);
    if (Phase > 1)
        dc.BitBlt(25, 72, Title2Width, Title2Height, Title2, 0, 0);
}
