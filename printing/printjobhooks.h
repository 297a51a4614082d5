#pragma once

// What the page layout needs from the running print job, handed in as plain
// callbacks so that the job (its abort dialog, its message loop, its clean-up)
// can be plugged in without the layout knowing it, and so that tests can count
// and answer every call. A callback left empty does the least that keeps the
// layout going: a page end and an abort answer 1, no page number is shown, no
// messages are pumped.
//
// It holds no state of the job itself.

#include <functional>
#include <string>
#include <string_view>

class QWidget;

struct PrintJobHooks {
    // Ends the page on the printer, and throws the document away; each gives the
    // printer context's answer, negative on failure.
    std::function<int()> EndPage;
    std::function<int()> AbortDoc;
    // Shows the number of the page now being printed in the abort dialog.
    std::function<void(int pageNumber)> ShowPageNumber;
    // Handles the waiting messages; gives true when the user has cancelled.
    std::function<bool()> PumpPrintMessages;
    // The last step of every job: closes the dialog, deletes the context and
    // reports the shortages that the platform has not reported.
    std::function<void(int code)> EndPrintJob;
    // The window that owns the messages of the printout (the main window).
    QWidget* Owner = nullptr;
};

// The page end and the abort through hooks, 1 when no callback is given.
int EndPrintedPage(const PrintJobHooks& hooks);
int AbortPrintedDocument(const PrintJobHooks& hooks);

// The end of a job that stopped short: throws the document away, ends the job
// with code and then, when message is not empty, tells the user over the owner.
// The hooks are a copy, as ending the job deletes the context they print on.
void AbandonPrintJob(PrintJobHooks hooks, int code, std::string_view message);
