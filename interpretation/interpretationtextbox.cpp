/*
 * A read-only text box that passes help requests and focus changes on as signals and keeps an
 * undrawn caret as the screen reader's reading line. The window scrolls the text first and then
 * calls MoveReadingLine, which moves the caret without disturbing that scroll.
 */
#include "interpretation/interpretationtextbox.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextCursor>

#include <algorithm>

InterpretationTextBox::InterpretationTextBox(QWidget* parent) : QPlainTextEdit(parent)
{
    setObjectName(QString::number(ControlId));
    setAccessibleName(QStringLiteral("Interpretation"));
    setFrameShape(QFrame::Box);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The window hands the focus back whenever the box gets it; read-only with no
    // text interaction keeps a caret and edits away even in that moment.
    setReadOnly(true);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setUndoRedoEnabled(false);
    setContextMenuPolicy(Qt::NoContextMenu);
}

bool InterpretationTextBox::MoveReadingLine(int key)
{
    // Whole lines that fit in the visible height: 200 pixels at a spacing of 16 give 12. The inner
    // max prevents a division by zero, the outer one makes a page at least one line.
    const int pageLines = std::max(1, viewport()->height() / std::max(1, fontMetrics().lineSpacing()));
    QTextCursor cursor = textCursor();
    cursor.clearSelection();
    switch (key) {
    case Qt::Key_Down:
        cursor.movePosition(QTextCursor::Down);
        break;
    case Qt::Key_Up:
        cursor.movePosition(QTextCursor::Up);
        break;
    case Qt::Key_PageDown:
        cursor.movePosition(QTextCursor::Down, QTextCursor::MoveAnchor, pageLines);
        break;
    case Qt::Key_PageUp:
        cursor.movePosition(QTextCursor::Up, QTextCursor::MoveAnchor, pageLines);
        break;
    case Qt::Key_Home:
        cursor.movePosition(QTextCursor::Start);
        break;
    case Qt::Key_End:
        // The caret goes on to the start of the last wrapped line, so that the reading line begins
        // there and not behind its final character.
        cursor.movePosition(QTextCursor::End);
        cursor.movePosition(QTextCursor::StartOfLine);
        break;
    default:
        return false;
    }
    // The caret is never drawn, and setting it leaves the scrolling to the keys.
    const int scrolled = verticalScrollBar()->value();
    // Setting the cursor can scroll the box to bring the caret into view, so the scroll position
    // is saved before and put back after.
    setTextCursor(cursor);
    verticalScrollBar()->setValue(scrolled);
    return true;
}

void InterpretationTextBox::TellReadingFocus()
{
    QAccessibleEvent focus(this, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

void InterpretationTextBox::mousePressEvent(QMouseEvent* event)
{
    // The base class never sees a right press. Accepting it also keeps it from the parent window,
    // whose own handler would ask for help a second time.
    if (event->button() == Qt::RightButton) {
        emit HelpRequested();
        event->accept();
        return;
    }
    QPlainTextEdit::mousePressEvent(event);
}

void InterpretationTextBox::focusInEvent(QFocusEvent* event)
{
    // The signal comes last because the window answers it by taking the focus away, and the base
    // class should have finished its own focus handling by then.
    QPlainTextEdit::focusInEvent(event);
    emit FocusReceived();
}
