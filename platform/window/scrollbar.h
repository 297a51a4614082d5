#pragma once

// A horizontal scroll bar that reports what the user does with it as scroll
// codes (scrollcodes.h), and leaves its position to its owner: after each action it goes
// back to the position the owner set, so the owner alone decides where the thumb
// stands (it may refuse to move, or move by another amount than asked).
//
// The window's own bar never takes the keyboard focus, so the keys stay with the
// window it serves; a dialog's bar takes it (Tab reaches it, the arrow keys move
// it) and then marks its thumb with a focus frame. It has no context menu.

#include "platform/window/scrollcodes.h"

#include <QScrollBar>

class ScrollBar final : public QScrollBar {
    Q_OBJECT

public:
    explicit ScrollBar(QWidget* parent);

    void SetScrollRange(int minimum, int maximum);
    // Redraw says whether the thumb is drawn at once; either way the position is set.
    enum class Redraw { Yes, No };
    void SetScrollPos(int position, Redraw redraw = Redraw::Yes);
    int GetScrollPos() const { return Position; }
    // Lets Tab and a click give the bar the keyboard focus.
    void TakeFocus();

signals:
    // code is one of the scroll codes; position is the thumb's new place for
    // SB_THUMBTRACK and SB_THUMBPOSITION, else the current position.
    void Scroll(unsigned code, int position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // The width of the frame that shows the focus on the thumb, in pixels.
    static constexpr int FocusFrameWidth = 2;

    void OnAction(int action);

    int Position = 0;
};
