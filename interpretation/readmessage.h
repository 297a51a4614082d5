#pragma once

// The interpretation message reader as the interpretation window and the printed
// interpretation call it: reads the message of a day's four cycle phases and, when
// that fails, tells the user in a message box owned by the given window (the main
// window) before it gives false. The caller then abandons what it was composing.

#include "model/cycles.h"

#include <span>

class QWidget;
struct ChartSettings;

// The message for phases, read through the index and from the message file of
// settings, written into destination, followed by a zero byte; the room for text
// is destination.size() - 1 characters and a longer message is cut to it without
// a report. On failure an exclamation beep and box have been shown over owner and
// the result is false.
bool ReadMessage(ChartSettings& settings, QWidget* owner, const DayPhases& phases, std::span<char> destination);
