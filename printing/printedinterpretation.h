#pragma once

// The printed interpretation of the days in the chart's view: the days are
// grouped into runs of the same four cycle phases, and each run is printed once
// as a bold heading with its dates and the message of its phases, set in a
// serif font into one or two columns and carried on to as many pages as it
// needs. A run is never split: one that does not fit the rest of a column moves
// whole to the next column or page.
//
// When it cannot go on (a message that cannot be read, a run taller than a
// whole column, a page that fails or a cancel) it stops and says why; the caller,
// the print job, throws the document away and ends the job. It does not finish
// the last page either; the caller does.

#include "model/calendar.h"
#include "platform/gdi/gdi.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ChartSettings;
struct PageContext;
struct PrinterState;

inline constexpr std::size_t TextBlockSize = 2048; // a heading and its message, with the zero byte

inline constexpr const char* PageTooSmallText =
    "The page size you have selected is too small to print the interpretation text. Correct this by "
    "reducing the margins and/or choosing a larger paper size.";

// Days first .. last in a row with the same attribute index.
struct InterpretationRun {
    DayNumber First = 0;
    DayNumber Last = 0;
    int AttributeIndex = 0;
    friend bool operator==(const InterpretationRun&, const InterpretationRun&) = default;
};

// The runs of daysInView days from first for a person born on birth. The last
// run ends with the last day in view, whatever follows it.
std::vector<InterpretationRun> InterpretationRuns(DayNumber first, int daysInView, DayNumber birth);

// The heading of the run s .. e, as in "Mon 28 February - Wed 2 March 1994"
// followed by a blank line. The year is given when no heading has carried one
// yet (yearShown false, then set), when the run starts on 1 January, and when
// it ends in another year than it starts.
std::string RunHeading(DayNumber s, DayNumber e, bool& yearShown);

// Two columns beside a quarter-page chart and on paper more than six inches
// wide between the margins; else one.
int TextColumnCount(const PrinterState& printer, const ChartSettings& settings);

// Why the interpretation stopped before its last run: the code the job ends
// with, and what the user is told once it has ended (empty for a cancel, or for
// a failure that has been told already).
struct InterpretationStop {
    int Code = 0;
    std::string_view Message;
};

// Prints the runs of the view into textArea and onwards, below a title
// titleHeight high on later pages. None when every run was printed; otherwise
// why it stopped. Either way the context has its font of before again.
std::optional<InterpretationStop> PrintInterpretation(PageContext& page, Rect textArea, int titleHeight);
