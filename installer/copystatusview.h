#pragma once

// What the copy step needs from the status dialog and the main window while it
// installs the files: the status dialog shows the file and the progress, lets the
// user ask to cancel between two files, and the main window takes no input
// meanwhile. The status dialog implements it; tests use a recording one.

#include <string_view>

class CopyStatusView {
public:
    virtual ~CopyStatusView() = default;

    // Creates the status dialog showing "Installing file:" and disables the main
    // window, so that only the status dialog takes input.
    virtual void Open() = 0;

    // Before file j of n is installed: clears the cancel request, shows the file's
    // target name and the progress of file j of n.
    virtual void StartFile(std::string_view targetName, int j, int n) = 0;

    // Lets the user reach the Cancel button; gives true when cancelling was asked.
    virtual bool PumpStatusMessages() = 0;

    // After the user answered No to the quit question: the status dialog has the
    // keyboard again, and what the question box covered is painted at once,
    // before the next file is installed.
    virtual void Resume() {}

    // Destroys the status dialog when it exists and enables the main window again.
    // It is called once at the end of every copy, also when Open never was.
    virtual void Close() = 0;
};
