#include "platform/application.h"

#include "platform/window/ownedwindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

Application::Application(std::string name, int& argc, char** argv)
    : AppName(std::move(name))
    , Toolkit(std::make_unique<QApplication>(argc, argv))
{
    QApplication::setApplicationName(QString::fromStdString(AppName));
    KeepWindowsWhileModal();
}

// The main window goes before the toolkit it lives in.
Application::~Application()
{
    Main.reset();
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
        return 1;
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
