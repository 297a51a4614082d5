#include "interpretation/readmessage.h"

#include "app/chartsettings.h"
#include "interpretation/attributeindex.h"
#include "interpretation/messagefilereader.h"
#include "platform/messagebox.h"

#include <string_view>

namespace {

constexpr std::string_view FileOpenCaption = "File Open Error";
constexpr std::string_view InternalErrorCaption = "Internal Error";
constexpr std::string_view OpenErrorText =
    "Unable to open Ondulor interpretation message file: Ondulor.dat. Please refer to the 'Troubleshooting' "
    "section in your User's Guide.";
constexpr std::string_view IndexErrorText =
    "Unable to read index from interpretation message file Ondulor.dat. Please refer to the 'Troubleshooting' "
    "section in your User's Guide.";
constexpr std::string_view InternalErrorText =
    "An internal error has been detected whilst compiling the interpretation text. Please refer to the "
    "'Troubleshooting' section in your User's Guide.";

void Report(QWidget* owner, std::string_view text, std::string_view caption)
{
    MessageBeep(MB_ICONEXCLAMATION);
    MessageBox(owner, text, caption, MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

bool ReadMessage(ChartSettings& settings, QWidget* owner, const DayPhases& phases, std::span<char> destination)
{
    switch (ReadMessageFile(settings, AttributeIndexOf(phases), destination)) {
    case MessageReadOutcome::Success:
        // True does not promise any text: an entry of length 0, or one whose offset equals the
        // file size, gives an empty string and still succeeds.
        return true;
    // Possible even after earlier successes, since each request opens the file anew.
    case MessageReadOutcome::OpenError:
        Report(owner, OpenErrorText, FileOpenCaption);
        return false;
    case MessageReadOutcome::IndexError:
        Report(owner, IndexErrorText, InternalErrorCaption);
        return false;
    // ReadError also covers an empty destination, so a zero-size buffer brings up this box too.
    case MessageReadOutcome::MissingMessage:
    case MessageReadOutcome::ReadError:
        // A file that breaks off before the message, or cannot be read once it is
        // open, is as damaged as one whose index lacks the message, and the user
        // is sent to the same troubleshooting advice.
        Report(owner, InternalErrorText, InternalErrorCaption);
        return false;
    }
    // Reached only by a value outside the enumerators above; it counts as failure but shows no
    // box.
    return false;
}
