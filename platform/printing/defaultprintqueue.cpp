#include "platform/printing/defaultprintqueue.h"

#include "platform/printing/printserver.h"

#include <cups/cups.h>

namespace {

std::function<std::optional<std::string>()>& Finder()
{
    static std::function<std::optional<std::string>()> finder;
    return finder;
}

} // namespace

std::optional<std::string> DefaultPrintQueue()
{
    if (Finder())
        return Finder()();
    // A server that does not answer would hold the program for minutes.
    if (AskPrintServer() != PrintServerState::Answering)
        return std::nullopt;
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (dest == nullptr)
        return std::nullopt;
    std::string name = dest->name != nullptr ? dest->name : "";
    cupsFreeDests(1, dest);
    if (name.empty())
        return std::nullopt;
    return name;
}

void SetDefaultPrintQueueFinderForTesting(std::function<std::optional<std::string>()> finder)
{
    Finder() = std::move(finder);
}
