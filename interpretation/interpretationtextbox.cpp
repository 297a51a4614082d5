#include "interpretation/interpretationtextbox.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QScrollBar>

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

void InterpretationTextBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        emit HelpRequested();
        event->accept();
        return;
    }
    QPlainTextEdit::mousePressEvent(event);
}

void InterpretationTextBox::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    emit FocusReceived();
}
