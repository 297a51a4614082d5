#pragma once

// Whether the desktop's print server answers, asked once with a bounded wait.
// The CUPS client library's own calls wait for a server that has stopped (a
// scheduler held by SIGSTOP, or one too busy to read) for minutes, so every
// conversation with the server begins with this question: a server that is
// not running is told at once, one that does not answer within a few seconds
// is given up. It does not look at any queue.

enum class PrintServerState {
    Answering,
    NotRunning,   // nothing listens where the server should be
    NotAnswering, // it took the connection, or not, but gave no answer in time
};

PrintServerState AskPrintServer();
