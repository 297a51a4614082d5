#pragma once

// The composition of a day's written interpretation: a dated heading and then the
// message of the day's four cycle phases, in one 4096-byte text buffer, and the
// conversion of that single-byte text for display. It shows no window of its own;
// only a failing message read reports, over the owner it is given.

#include "model/calendar.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

class QWidget;
struct ChartSettings;

inline constexpr std::size_t InterpretationBufferSize = 4096; // at most 4095 characters and a zero byte

using InterpretationBuffer = std::array<char, InterpretationBufferSize>;

// The heading of day: weekday, day of the month, month name and year, then a blank
// line, as in "Friday 1 January 1993\r\n\r\n".
std::string InterpretationHeading(DayNumber day);

// Composes the heading of day and the message of its phases for a person born on
// birth into buffer, zero-terminated. False when the message cannot be read; the
// user has then been told over owner, and buffer is to be ignored.
bool ComposeInterpretation(ChartSettings& settings, QWidget* owner, DayNumber day, DayNumber birth,
                           InterpretationBuffer& buffer);

// The text up to its zero byte, turned from the Windows ANSI character set into
// UTF-8 with each line break (CR LF, or a lone CR or LF) as one "\n".
std::string InterpretationDisplayText(std::string_view ansiText);
