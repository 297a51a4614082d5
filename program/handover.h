#pragma once

// The first thing the program does, before any library of windows is loaded: it
// finds out whether it is the copy that runs on its settings folder. A copy
// started while another runs asks that one to come to the front and ends, having
// loaded no toolkit, built no window and read no names database; only when the
// running copy does not answer does the program module start the toolkit, to tell
// the user so in a box.

#include "platform/singleinstance.h"

#include <memory>
#include <optional>

struct HandOver {
    // This copy's hold on the settings folder, for the copy that runs.
    std::unique_ptr<SingleInstance> Instance;
    // Set when another copy runs: what came of asking it to come to the front.
    std::optional<HandOverOutcome> Outcome;
};

HandOver HandOverToRunningCopy();

// What a copy that cannot hand over tells the user.
inline constexpr const char* NotRespondingText =
    "Ondulor is already running but is not responding.\n\nClose the running copy, or wait until it responds, "
    "and then start Ondulor again.";
inline constexpr const char* UnreachableText =
    "Ondulor is already running, but it does not answer the request to come to the front.\n\n"
    "Switch to the running copy, or close it and then start Ondulor again.";
