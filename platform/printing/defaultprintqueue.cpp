#include "platform/printing/defaultprintqueue.h"

#include "platform/dos/loadedlibrary.h"
#include "platform/printing/printerdriver.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace {

// The driver that asks the print server; the program itself does not link the
// server's client library, which with the libraries it needs in turn would be
// loaded at every start for a name that only printing asks for.
constexpr std::string_view QueueDriverFile = "CUPS.DRV";
// A queue's name is at most 127 bytes in CUPS.
constexpr std::size_t QueueNameBuffer = 128;

std::function<std::optional<std::string>()>& Finder()
{
    static std::function<std::optional<std::string>()> finder;
    return finder;
}

std::optional<std::string> AskQueueDriver()
{
    const std::optional<LoadedLibrary> driver = LoadedLibrary::Load(QueueDriverFile);
    if (!driver)
        return std::nullopt;
    const auto defaultQueueName = reinterpret_cast<DefaultQueueNameFunction>(driver->ProcAddress("DefaultQueueName"));
    if (defaultQueueName == nullptr)
        return std::nullopt;
    std::array<char, QueueNameBuffer> name{};
    const std::uint32_t length = defaultQueueName(name.data(), name.size());
    // A name too long for CUPS did not come from it, nor would any queue take it.
    if (length == 0 || length >= name.size())
        return std::nullopt;
    return std::string(name.data(), length);
}

} // namespace

std::optional<std::string> DefaultPrintQueue()
{
    if (Finder())
        return Finder()();
    return AskQueueDriver();
}

void SetDefaultPrintQueueFinderForTesting(std::function<std::optional<std::string>()> finder)
{
    Finder() = std::move(finder);
}
