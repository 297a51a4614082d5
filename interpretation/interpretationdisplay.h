#pragma once

// The program's one interpretation window. Show composes the interpretation of a
// day and creates the window when none is open, or updates the open one; a
// closed window is forgotten, so the next Show makes a new one at the starting
// place. The owner of the display is the code that wires the program together,
// which keeps it for as long as the main window lives.

#include "interpretation/interpretationcontext.h"
#include "model/calendar.h"

#include <QPointer>

class InterpretationWindow;
struct ChartSettings;

class InterpretationDisplay final {
public:
    // The settings outlive the display.
    explicit InterpretationDisplay(ChartSettings& settings);
    ~InterpretationDisplay();

    InterpretationDisplay(const InterpretationDisplay&) = delete;
    InterpretationDisplay& operator=(const InterpretationDisplay&) = delete;

    // Composes the interpretation of day for the person of context and shows it,
    // creating the window if none is open. Does nothing when the names database is
    // empty. When the message cannot be read the user has been told, no window is
    // created, and an open window keeps its text and caption.
    void Show(const InterpretationContext& context, DayNumber day);

    // Closes the window if it is open, as when the names database becomes empty.
    void Close();

    // The open window; none when it is closed.
    InterpretationWindow* Window() const;

private:
    // The window is a child of its owner, which destroys it with itself; the
    // pointer empties itself then, and is emptied at once when the window closes.
    QPointer<InterpretationWindow> Open;
    ChartSettings& Settings;
};
