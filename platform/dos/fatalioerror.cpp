#include "platform/dos/fatalioerror.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

std::string FatalIoErrorText(int errorNumber)
{
    return "Fatal input/output error " + std::to_string(errorNumber) + ": " + std::strerror(errorNumber);
}

void FatalIoError(int errorNumber)
{
    const std::string text = FatalIoErrorText(errorNumber) + "\n";
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
    // _Exit, not exit: no handler of the program may run any more file operation.
    std::_Exit(FatalIoExitStatus);
}
