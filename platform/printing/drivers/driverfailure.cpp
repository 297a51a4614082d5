/*
 * Keeps the text in one static string, so the pointer from DriverFailureText holds only until the
 * text is next set or cleared.
 */
#include "platform/printing/drivers/driverfailure.h"

#include <cstring>

namespace {

std::string& Failure()
{
    static std::string failure;
    return failure;
}

} // namespace

void SetDriverFailure(std::string text)
{
    Failure() = std::move(text);
}

void ClearDriverFailure()
{
    Failure().clear();
}

const char* DriverFailureText()
{
    return Failure().c_str();
}

std::string SystemErrorText(int error)
{
    return std::strerror(error);
}
