// The floor of a program's start: a toolkit application with one window of the
// main window's size showing a line of text in a label, shown until the first
// paint ends it (firstpaintexit.cpp).

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(853, 533);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("December 2026  M T W T F S S  Physical Emotional Intellectual")));
    window.show();
    return QApplication::exec();
}
