#pragma once

// The text box of the interpretation window: a multi-line text that wraps at the
// box's width and scrolls vertically. Its own additions are the right-button help
// and telling the window when it receives the keyboard focus, so that the window
// can take the focus straight back and no caret or typing ever reaches the text.
// It decides nothing about help or focus itself.

#include <QPlainTextEdit>

class QFocusEvent;
class QMouseEvent;

class InterpretationTextBox final : public QPlainTextEdit {
    Q_OBJECT

public:
    static constexpr int ControlId = 101;

    explicit InterpretationTextBox(QWidget* parent);

signals:
    void HelpRequested();
    void FocusReceived();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};
