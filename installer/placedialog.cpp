/*
 * Centres a dialog by its frame size, title bar included, and leaves it alone without a screen.
 */
#include "installer/placedialog.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

Point PlaceDialogAt(int screenWidth, int screenHeight, int width, int height)
{
    // For 300 by 200 on 640 by 480: x = 340 / 2 = 170, y = 372 / 2 = 186.
    return {(screenWidth - width) / 2, (screenHeight - height + TitleBottom) / 2};
}

void PlaceDialog(QWidget& dialog)
{
    QScreen* screen = dialog.screen() != nullptr ? dialog.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QSize screenSize = screen->size();
    const QSize size = dialog.frameGeometry().size();
    const Point place = PlaceDialogAt(screenSize.width(), screenSize.height(), size.width(), size.height());
    dialog.move(place.x, place.y);
}
