#pragma once

// What the page layout needs from the running print job, handed in as plain
// callbacks so that the job (its abort dialog, its message loop, its clean-up)
// can be plugged in without the layout knowing it, and so that tests can count
// and answer every call. A callback left empty does the least that keeps the
// layout going: the escapes go to the context when it is a printer context and
// answer 1 otherwise, no page number is shown, no messages are pumped.
//
// It holds no state of the job itself.

#include <functional>
#include <string>

class DeviceContext;
class QWidget;

struct PrintJobHooks {
    // A printing escape (NEWFRAME to end a page, ABORTDOC to throw the document
    // away) on the context; gives the platform's answer, negative on failure.
    std::function<int(DeviceContext& dc, int escape)> Escape;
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

// The escape through hooks, or on dc itself when no callback is given.
int PrintEscape(const PrintJobHooks& hooks, DeviceContext& dc, int escape);
