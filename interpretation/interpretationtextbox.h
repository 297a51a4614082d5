#pragma once

// The text box of the interpretation window: a multi-line text that wraps at the
// box's width and scrolls vertically. Its own additions are the right-button help
// and telling the window when it receives the keyboard focus, so that the window
// can take the focus straight back and no caret or typing ever reaches the text.
// It decides nothing about help or focus itself.
//
// A screen reader reads the text where its reading line is: an unseen caret that
// the window's reading keys move a line, a page or to an end at a time, as they
// scroll the text, so that each key is heard as the line it reaches.

#include <QPlainTextEdit>

class QFocusEvent;
class QMouseEvent;

class InterpretationTextBox final : public QPlainTextEdit {
    Q_OBJECT

public:
    static constexpr int ControlId = 101;

    explicit InterpretationTextBox(QWidget* parent);

    // Moves the reading line for one of the reading keys (the arrows up and down,
    // Page Up and Down, Home and End); other keys leave it. Gives whether it was
    // such a key.
    bool MoveReadingLine(int key);
    // Tells assistive technology that the text is what the reader reads, while
    // its window keeps the keyboard.
    void TellReadingFocus();

signals:
    void HelpRequested();
    void FocusReceived();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};
