#pragma once

// The sizes of the screen and of the desktop's window decoration that the program
// lays its windows out with, by the index numbers the layouts name them with. The screen sizes come
// from the primary screen, the decoration from the widget style, because the
// desktop's own frame is only known once a window is shown.
//
// It does not track changes of the screen; each call asks afresh.

class QWidget;

inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CXVSCROLL = 2;
inline constexpr int SM_CYHSCROLL = 3;
inline constexpr int SM_CYCAPTION = 4;
inline constexpr int SM_CXFRAME = 32;
inline constexpr int SM_CYFRAME = 33;

// The value of a metric; 0 for an index it does not know.
int GetSystemMetrics(int index);

// Makes window no smaller than a whole window of width × height, frame and caption
// included (its minimum tracking size), by limiting its inner size.
void SetMinimumTrackSize(QWidget& window, int width, int height);
