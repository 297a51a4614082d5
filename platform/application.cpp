#include "platform/application.h"

#include "platform/window/accessibleroles.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>

Application::Application(std::string name, int& argc, char** argv)
    : AppName(std::move(name))
    , Toolkit(std::make_unique<QApplication>(argc, argv))
{
    QApplication::setApplicationName(QString::fromStdString(AppName));
    InstallAccessibleRoles();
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
        return NoWindowExitCode;
    Main->show();
    return QApplication::exec();
}
