#include "platform/printing/drivers/cupsqueue.h"

#include "platform/printing/drivers/driverfailure.h"
#include "platform/printing/printerdriver.h"
#include "platform/printing/drivers/printserver.h"

#include <cups/cups.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

struct DestDeleter {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
struct InfoDeleter {
    void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};

// The option choices the setup dialog offers when the queue has more than one.
struct OfferedOption {
    const char* Key;
    const char* Label;
};
constexpr OfferedOption OfferedOptions[] = {
    {"sides", "&Two-sided:"},
    {"print-color-mode", "&Colour:"},
};

// Labels of the option values the queues give without labels of their own.
std::string ValueLabel(const std::string& value, const char* localized)
{
    if (localized != nullptr && value != localized)
        return localized;
    static const std::pair<const char*, const char*> labels[] = {
        {"one-sided", "Off"},
        {"two-sided-long-edge", "Long edge (portrait)"},
        {"two-sided-short-edge", "Short edge (landscape)"},
        {"color", "Colour"},
        {"monochrome", "Black and white"},
        {"auto", "Automatic"},
    };
    for (const auto& [known, label] : labels)
        if (value == known)
            return label;
    return value;
}

PaperSize PaperOf(cups_dest_t* dest, cups_dinfo_t* info, cups_size_t size)
{
    const char* label = cupsLocalizeDestMedia(CUPS_HTTP_DEFAULT, dest, info, CUPS_MEDIA_FLAGS_DEFAULT, &size);
    // The queue's own label when it has one, otherwise one read from the name.
    const std::string name = size.media;
    const std::string shown = label != nullptr && name != label ? std::string(label) : LabelOfMediaName(name);
    return {shown, name, size.width, size.length,
            {size.left, size.right, size.top, size.bottom}};
}

constexpr const char* LetterMedia = "na_letter_8.5x11in";

// The name of the queue's default media: the "media" option of the destination
// (as lpoptions shows it: the server's default, or the user's own choice), else
// the queue's media-default. The client library's own default media looks at
// the option alone and takes Letter for a queue that has its default only in
// the server's attributes. Empty when the queue names none.
std::string DefaultMediaName(cups_dest_t* dest, cups_dinfo_t* info)
{
    std::string name;
    if (const char* option = cupsGetOption("media", dest->num_options, dest->options))
        name = option;
    else if (ipp_attribute_t* byDefault = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "media"))
        if (const char* value = ippGetString(byDefault, 0, nullptr))
            name = value;
    // A list of media (a size and a tray, say) begins with the size.
    return name.substr(0, name.find(','));
}

// The queue's default orientation, found as its default media is: the
// "orientation-requested" option of the destination, else the queue's
// orientation-requested-default. Landscape for landscape and reverse landscape
// (4 and 5), portrait otherwise, and for a queue that names none.
std::uint16_t DefaultOrientationOf(cups_dest_t* dest, cups_dinfo_t* info)
{
    int requested = IPP_ORIENT_PORTRAIT;
    if (const char* option = cupsGetOption("orientation-requested", dest->num_options, dest->options))
        requested = std::atoi(option);
    else if (ipp_attribute_t* byDefault = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "orientation-requested"))
        requested = ippGetInteger(byDefault, 0);
    const bool landscape = requested == IPP_ORIENT_LANDSCAPE || requested == IPP_ORIENT_REVERSE_LANDSCAPE;
    return landscape ? LandscapeOrientation : PortraitOrientation;
}

// Why the print server cannot be asked about queue now, in words for the user,
// or empty when it answers.
std::string ServerRefusal(const std::string& queue)
{
    switch (AskPrintServer()) {
    case PrintServerState::Answering: return {};
    case PrintServerState::NotRunning:
        return "The print service is not running, so the print queue " + queue + " cannot be reached.";
    case PrintServerState::NotAnswering:
        return "The print service does not answer, so the print queue " + queue + " cannot be reached.";
    }
    return {};
}

std::string UnknownQueueText(const std::string& queue)
{
    return "The print server does not know the queue " + queue + " (" + cupsLastErrorString() + ").";
}

bool Usable(const cups_size_t& size)
{
    return size.width > 0 && size.length > 0 && size.width <= LargestPaper && size.length <= LargestPaper &&
           size.left >= 0 && size.right >= 0 && size.top >= 0 && size.bottom >= 0 &&
           size.left + size.right < size.width && size.top + size.bottom < size.length;
}

} // namespace

std::string DefaultQueue()
{
    // A server that does not answer would hold the program for minutes.
    if (AskPrintServer() != PrintServerState::Answering)
        return {};
    std::unique_ptr<cups_dest_t, DestDeleter> dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr));
    return dest != nullptr && dest->name != nullptr ? dest->name : "";
}

std::optional<QueueDescription> DescribeQueue(const std::string& queue)
{
    if (const std::string refusal = ServerRefusal(queue); !refusal.empty()) {
        SetDriverFailure(refusal);
        return std::nullopt;
    }
    std::unique_ptr<cups_dest_t, DestDeleter> dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.c_str(), nullptr));
    std::unique_ptr<cups_dinfo_t, InfoDeleter> info(dest ? cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get()) : nullptr);
    if (!info) {
        SetDriverFailure(UnknownQueueText(queue));
        return std::nullopt;
    }

    QueueDescription description;
    const int count = cupsGetDestMediaCount(CUPS_HTTP_DEFAULT, dest.get(), info.get(), CUPS_MEDIA_FLAGS_DEFAULT);
    for (int i = 0; i < count; ++i) {
        cups_size_t size{};
        if (cupsGetDestMediaByIndex(CUPS_HTTP_DEFAULT, dest.get(), info.get(), i, CUPS_MEDIA_FLAGS_DEFAULT, &size) &&
            Usable(size) && FindPaper(description.Papers, size.media) == nullptr)
            description.Papers.push_back(PaperOf(dest.get(), info.get(), size));
    }
    // The queue's own default first; Letter only for a queue that names none.
    for (const std::string& name : {DefaultMediaName(dest.get(), info.get()), std::string(LetterMedia)}) {
        cups_size_t size{};
        if (name.empty() || !cupsGetDestMediaByName(CUPS_HTTP_DEFAULT, dest.get(), info.get(), name.c_str(),
                                                    CUPS_MEDIA_FLAGS_DEFAULT, &size) || !Usable(size))
            continue;
        description.DefaultMedia = size.media;
        if (FindPaper(description.Papers, size.media) == nullptr)
            description.Papers.push_back(PaperOf(dest.get(), info.get(), size));
        break;
    }
    // A queue that names no media of its own still prints on the standard papers.
    if (description.Papers.empty())
        description.Papers = StandardPapers();
    if (FindPaper(description.Papers, description.DefaultMedia) == nullptr)
        description.DefaultMedia = description.Papers.front().Media;
    description.DefaultOrientation = DefaultOrientationOf(dest.get(), info.get());

    for (const OfferedOption& offered : OfferedOptions) {
        ipp_attribute_t* supported = cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest.get(), info.get(), offered.Key);
        const int values = supported != nullptr ? ippGetCount(supported) : 0;
        if (values < 2)
            continue;
        DriverOption option{offered.Key, offered.Label, {}};
        for (int i = 0; i < values; ++i) {
            const char* value = ippGetString(supported, i, nullptr);
            if (value == nullptr)
                continue;
            const char* label = cupsLocalizeDestValue(CUPS_HTTP_DEFAULT, dest.get(), info.get(), offered.Key, value);
            option.Values.emplace_back(value, ValueLabel(value, label));
        }
        if (option.Values.size() < 2)
            continue;
        std::string chosen = option.Values.front().first;
        if (ipp_attribute_t* byDefault = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest.get(), info.get(), offered.Key))
            if (const char* value = ippGetString(byDefault, 0, nullptr))
                chosen = value;
        description.DefaultOptions = WithOption(description.DefaultOptions, offered.Key, chosen);
        description.Options.push_back(std::move(option));
    }
    return description;
}

std::string QueueRefusal(const std::string& queue)
{
    if (std::string refusal = ServerRefusal(queue); !refusal.empty())
        return refusal;
    std::unique_ptr<cups_dest_t, DestDeleter> dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.c_str(), nullptr));
    if (!dest)
        return UnknownQueueText(queue);
    const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    if (accepting != nullptr && std::string_view(accepting) == "false") {
        const char* reason = cupsGetOption("printer-state-message", dest->num_options, dest->options);
        return "The print queue " + queue + " is not accepting jobs" +
               (reason != nullptr && *reason != '\0' ? ": " + std::string(reason) + "." : ".");
    }
    return {};
}

int SubmitToQueue(const std::string& queue, const std::string& file, const std::string& title,
                  const std::string& media, const std::string& options)
{
    // The server may have stopped while the pages were drawn.
    if (const std::string refusal = ServerRefusal(queue); !refusal.empty()) {
        SetDriverFailure(refusal);
        return SpoolError | SpoolNotReported;
    }
    cups_option_t* parsed = nullptr;
    int count = cupsParseOptions(options.c_str(), 0, &parsed);
    if (!media.empty())
        count = cupsAddOption("media", media.c_str(), count, &parsed);
    const int job = cupsPrintFile(queue.c_str(), file.c_str(), title.c_str(), count, parsed);
    cupsFreeOptions(count, parsed);
    if (job > 0)
        return 1;
    SetDriverFailure("The print queue " + queue + " did not take the job: " + cupsLastErrorString() + ".");
    return SpoolError | SpoolNotReported;
}
