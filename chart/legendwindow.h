#pragma once

// The legend: a small borderless window owned by the main window that names the
// curves of the chart, each beside a sample of its line in its colour, style and
// width. It stands at the bottom right of the main window until the user drags
// it away by its body; a double click closes it and switches the legend off.
//
// It never takes the keyboard: the desktop does not activate it, and should it
// have the focus all the same, the main window gets it back, so the arrow keys
// go on moving through the chart and Alt+F4 never closes the legend. It is part
// of the main window for the desktop: no entry in a task bar, and it never
// covers another window of the program. Its measures and its picture are the
// functions of legendlayout.h.

#include "platform/gdi/gdi.h"

#include <QPoint>
#include <QWidget>

class MainWindow;

class LegendWindow final : public QWidget {
public:
    explicit LegendWindow(MainWindow& owner);
    ~LegendWindow() override;

    // Sizes the legend for the curves drawn and moves it to its corner of the main
    // window; the main window gets the keyboard focus back from the legend.
    void PlaceLegend();
    // Shows the legend if it is hidden, as a window of its own rather than
    // minimized: the window manager may have minimized it with the main window
    // before the main window hid it.
    void ShowOverChart();

    const LogFont& Font() const { return LegendFont; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    // The end of the legend: its window forgets it and DisplayLegend is false, saved
    // unless the program is closing the legend itself (ShuttingDown). It happens
    // when the legend closes, not when its object goes later, so a program that
    // closes it with ShuttingDown set finds the setting unsaved at once.
    void closeEvent(QCloseEvent* event) override;

private:
    void End();

    bool Ended = false;
    MainWindow* Owner = nullptr;
    LogFont LegendFont;
    // The left button is down on the body; Dragging once the legend follows the
    // mouse without the desktop's help. Where the body was grabbed and pressed.
    bool Pressed = false;
    bool Dragging = false;
    QPoint GrabOffset;
    QPoint PressPoint;
};
