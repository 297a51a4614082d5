#pragma once

// The picture of the minimized main window: for today, the first letter of each
// cycle's name in the cycle's colour, high for a positive phase, in the middle on
// a critical day and low for a negative phase, in columns across the icon on the
// icon background. It always shows today, never the chart's selected day.
//
// It draws with the font the device context already holds and creates none;
// when to paint it (on minimizing, on a new day) is the window's business.

#include "model/calendar.h"
#include "platform/gdi/gdi.h"

struct ChartSettings;
class DeviceContext;

// Paints the icon of a person born on birth for today into client (left and top 0).
void PaintIcon(DeviceContext& dc, const Rect& client, DayNumber today, DayNumber birth, const ChartSettings& settings);

// The colour a letter of colour text is written in on background: its own, unless
// the two are too alike to tell apart (the monochrome scheme's black letters on a
// black icon), when it is black or white, whichever stands out more.
COLORREF IconLetterColour(COLORREF text, COLORREF background);

// Whether an icon drawn on day of the month iconDay is out of date on day of the
// month today. The minimized window's check compares the day of the month alone,
// so the same day a month later keeps the icon.
bool IconDayChanged(int iconDay, int today);

// The centre of cycle k's letter (k from 1) on an icon width pixels wide.
int IconLetterX(int width, int cycleCount, int k);
