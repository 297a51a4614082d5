#pragma once

// One print job from start to end: the printer context opened on the default
// printer, the abort procedure registered, the document started under the name
// "Ondulor: " and the person's name, the abort dialog shown while the owner
// (the main window) is disabled, the chart and interpretation pages printed by
// the page layout, and the document ended. Every job, finished or not, ends in
// EndPrintJob, which cleans up and tells the user of the two spooler shortages
// that the printing platform has not told itself.
//
// It draws nothing itself and decides nothing about the pages; the page layout
// and the printed interpretation do. It runs on the one thread of the program
// and keeps it responsive with message loops of its own while it prints.

#include "chart/chartposition.h"

#include <string>
#include <string_view>

struct ChartSettings;
class QWidget;

inline constexpr const char* JobNamePrefix = "Ondulor: ";
inline constexpr const char* AbortCaption = "Ondulor: Print";
inline constexpr const char* PrintingPageText = "Printing page";
inline constexpr const char* OutOfDiskText = "Insufficient free disk space for temporary print files.";
inline constexpr const char* OutOfMemoryText = "Insufficient free memory to complete printing.";

// The name the document is listed under in the print queue.
std::string PrintJobName(std::string_view personName);

// The message EndPrintJob shows for code, or none (empty) when the code is no
// shortage or the platform has reported it already.
std::string PrintShortageMessage(int code);

// Prints the chart and interpretation of the person personName at position, as
// the print options in ChartSettings ask, with owner as the window that is
// disabled meanwhile and owns the messages. Does nothing without a person.
// Gives the number of pages of a job that was printed to its end, else 0.
int RunPrintJob(QWidget* owner, ChartSettings& settings, std::string_view personName, const ChartPosition& position);

// What a finished job tells a screen reader: "Printed 1 page", "Printed 3 pages".
std::string PrintedPagesWords(int pages);

// The last step of every job: deletes the printer context (an unfinished
// document with it), closes the abort dialog, enables and focuses the owner
// again, releases the abort procedure and reports an unreported shortage.
void EndPrintJob(int code);

// Handles the waiting messages of the program, the abort dialog's among them;
// true when the user has cancelled the job (PrintCancelled of settings).
bool PumpPrintMessages(const ChartSettings& settings);
