/*
 * Reads the colour depth afresh from Qt's primary screen at each call.
 */
#include "platform/display.h"

#include <QGuiApplication>
#include <QScreen>

int ScreenColourDepth()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->depth() : 0;
}
