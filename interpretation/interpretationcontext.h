#pragma once

// The values that the interpretation window needs from the main window, handed
// to InterpretationDisplay::Show on each call so that the interpretation knows nothing of
// the main window's type: the owner, the selected person and the ways back to
// help and to the keyboard focus.

#include "app/helpcontexts.h"
#include "model/calendar.h"

#include <cstdint>
#include <functional>
#include <string>

class QWidget;


// What InterpretationDisplay::Show needs from the main window.
struct InterpretationContext {
    // The main window: it owns the interpretation window and the message boxes
    // of a failing read.
    QWidget* Owner = nullptr;
    // The selected person's name (UTF-8) and birth date.
    std::string PersonName;
    DayNumber BirthDate = 0;
    // Shows help for a context number; the window asks for context 300.
    std::function<void(std::int32_t)> ShowHelp;
    // Gives the keyboard focus back to the main window after the text is shown,
    // as after the Interpret button; empty when the focus stays where it is. With
    // it, a newly made window appears without taking the focus.
    std::function<void()> ReturnFocus;
};
