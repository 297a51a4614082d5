#include "chart/mainwindow.h"

#include <QGuiApplication>
#include <QScreen>

MainWindow::MainWindow(const std::string& title)
{
    setWindowTitle(QString::fromStdString(title));
    // A sixth of the screen from the top left corner, four sixths wide and high.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const int sw = screen.width();
    const int sh = screen.height();
    setGeometry(sw / 6, sh / 6, (sw / 6) * 4, (sh / 6) * 4);
}
