#pragma once

// Scoped guards for the platform's ...ForTesting seams. A guard sets its seam for
// as long as it lives and clears it when it ends, however the test ends (a failed
// ASSERT, an exception), so no seam set by one test answers in the next. A fixture
// holds its guards as members; a test that needs a seam of its own declares a
// local guard, or calls Set on the fixture's to change what it answers.
//
// It does not hold the callback's captures: a guard declared after what its
// callback writes to ends first, so the callback never outlives them.

#include "platform/dialog/choosecolor.h"
#include "platform/dos/dosdatetime.h"
#include "platform/help/winhelp.h"
#include "platform/messagebox.h"
#include "platform/printing/defaultprintqueue.h"
#include "platform/systemclock.h"

#include <utility>

template <auto Setter>
class SeamGuard final {
public:
    // Sets nothing until Set is called; clears the seam on destruction all the same.
    SeamGuard() = default;
    template <typename Value>
    explicit SeamGuard(Value&& value)
    {
        Set(std::forward<Value>(value));
    }
    ~SeamGuard() { Setter({}); }

    SeamGuard(const SeamGuard&) = delete;
    SeamGuard& operator=(const SeamGuard&) = delete;

    template <typename Value>
    void Set(Value&& value)
    {
        Setter(std::forward<Value>(value));
    }
};

using MessageBoxAnswerer = SeamGuard<&SetMessageBoxAnswererForTesting>;
using MessageBeepListener = SeamGuard<&SetMessageBeepListenerForTesting>;
using ChooseColorAnswerer = SeamGuard<&SetChooseColorAnswererForTesting>;
using WinHelpListener = SeamGuard<&SetWinHelpListenerForTesting>;
using FixedLocalDate = SeamGuard<&SetLocalDateForTesting>;
using FixedDosDateTime = SeamGuard<&SetDosDateTimeForTesting>;
using DefaultPrintQueueFinder = SeamGuard<&SetDefaultPrintQueueFinderForTesting>;
