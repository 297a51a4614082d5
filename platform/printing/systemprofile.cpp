#include "platform/printing/systemprofile.h"

#include "platform/printing/defaultprintqueue.h"

#include <algorithm>
#include <cctype>

namespace {

bool SameText(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

std::string Cut(std::string_view text, std::size_t bufferSize)
{
    const std::size_t limit = bufferSize == 0 ? 0 : bufferSize - 1;
    return std::string(text.substr(0, std::min(limit, text.size())));
}

} // namespace

std::string DefaultPrinterEntry()
{
    // A queue name with a comma would split wrongly; CUPS does not allow one, but
    // a name from the environment is not checked by anyone, so such a queue is
    // passed over for the PDF printer.
    if (const auto queue = DefaultPrintQueue(); queue && queue->find(',') == std::string::npos)
        return *queue + ",CUPS," + *queue + ":";
    return std::string(BuiltInPdfPrinterEntry);
}

std::string GetProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                             std::size_t bufferSize)
{
    const ProfileFile profile = ProfileFile::Load(GetWindowsDirectory() / "win.ini");
    if (profile.HasKey(section, key))
        return profile.ReadString(section, key, defaultValue, bufferSize);
    if (SameText(section, "windows") && SameText(key, "device"))
        return Cut(DefaultPrinterEntry(), bufferSize);
    return Cut(defaultValue, bufferSize);
}
