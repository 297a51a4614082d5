#include "platform/application.h"

#include "platform/displayplatform.h"
#include "platform/window/accessibleroles.h"
#include "platform/window/caretblinklimit.h"
#include "platform/window/ownedwindow.h"
#include "platform/window/sizehints.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace {

// The toolkit reads the platform to start on when it is made, so the choice comes first.
std::unique_ptr<QApplication> StartToolkit(const std::string& name, int& argc, char** argv)
{
    UseDisplayPlatform(name);
    return std::make_unique<QApplication>(argc, argv);
}

} // namespace

Application::Application(std::string name, int& argc, char** argv)
    : AppName(std::move(name))
    , Toolkit(StartToolkit(AppName, argc, argv))
{
    QApplication::setApplicationName(QString::fromStdString(AppName));
    InstallAccessibleRoles();
    KeepWindowsWhileModal();
    KeepSaneSizeHints();
    CaretBlink = std::make_unique<CaretBlinkLimit>();
}

// The main window goes before the toolkit it lives in.
Application::~Application()
{
    Main.reset();
    CaretBlink.reset();
}

void Application::SetDesktopEntry(const std::string& id)
{
    QGuiApplication::setDesktopFileName(QString::fromStdString(id));
}

void Application::SetMainWindow(std::unique_ptr<QWidget> window)
{
    Main = std::move(window);
}

int Application::Run()
{
    CreateMainWindow();
    if (!Main)
        return NoWindowExitCode;
    Main->show();
    // The program ends with its main window, whatever other windows of its own
    // (the help viewer above all) are still open: the toolkit alone would wait
    // for the last of them.
    if (QWindow* handle = Main->windowHandle()) {
        QObject::connect(handle, &QWindow::visibleChanged, handle, [](bool visible) {
            if (!visible)
                QCoreApplication::quit();
        });
    }
    return QApplication::exec();
}
