#include "platform/dos/fatalioerror.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

std::string FatalIoErrorText(int errorNumber)
{
    return "Fatal input/output error " + std::to_string(errorNumber) + ": " + std::strerror(errorNumber);
}

namespace {

std::function<void(int)>& Reporter()
{
    static std::function<void(int)> reporter;
    return reporter;
}

} // namespace

void SetFatalIoErrorReporter(std::function<void(int)> reporter)
{
    Reporter() = std::move(reporter);
}

void FatalIoError(int errorNumber)
{
    const std::string text = FatalIoErrorText(errorNumber) + "\n";
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
    // The reporter is taken out first: a second failure while it shows the report
    // ends the program at once instead of showing it again.
    if (const auto reporter = std::exchange(Reporter(), {}))
        reporter(errorNumber);
    // _Exit, not exit: no handler of the program may run any more file operation.
    std::_Exit(FatalIoExitStatus);
}
