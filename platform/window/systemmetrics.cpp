/*
 * Answers numbered size queries by asking Qt at the time of the call, with 0 for an unknown index
 * or a missing screen or style, and uses the same queries to turn an outer window size into an
 * inner one.
 */
#include "platform/window/systemmetrics.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace {

int ScreenSize(bool width)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return 0;
    return width ? screen->geometry().width() : screen->geometry().height();
}

int StyleMetric(QStyle::PixelMetric metric)
{
    const QStyle* style = QApplication::style();
    return style != nullptr ? style->pixelMetric(metric) : 0;
}

} // namespace

int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXSCREEN:
        return ScreenSize(true);
    case SM_CYSCREEN:
        return ScreenSize(false);
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
        return StyleMetric(QStyle::PM_ScrollBarExtent);
    case SM_CYCAPTION:
        return StyleMetric(QStyle::PM_TitleBarHeight);
    case SM_CXFRAME:
    case SM_CYFRAME:
        return StyleMetric(QStyle::PM_MdiSubWindowFrameWidth);
    default:
        return 0;
    }
}

void SetMinimumTrackSize(QWidget& window, int width, int height)
{
    const int frameX = GetSystemMetrics(SM_CXFRAME);
    const int frameY = GetSystemMetrics(SM_CYFRAME);
    const int caption = GetSystemMetrics(SM_CYCAPTION);
    // setMinimumSize limits the area inside the frame, so the decoration is taken off first: with
    // a frame of 4, a width of 300 becomes 292. The clamp keeps a small request from going
    // negative.
    window.setMinimumSize(std::max(0, width - 2 * frameX), std::max(0, height - caption - 2 * frameY));
}
