#pragma once

// Reads one interpretation message from the message file: the index once per run
// into ChartSettings, then the message itself from a file opened anew for each
// request and closed at once, so that the file is never held open between
// requests. The result says what went wrong; telling the user is left to
// ReadMessage, so that this part has no window and no Qt and can be driven by any
// file at all.

#include "app/chartsettings.h"

#include <cstddef>
#include <span>

enum class MessageReadOutcome {
    Success,
    OpenError,      // the message file cannot be opened, for the index or the message
    IndexError,     // fewer than 1024 index bytes could be read
    MissingMessage, // the index has no message for the attribute index
    ReadError,      // the entry points beyond the end of the file, or reading failed
};

// Reads the message of attributeIndex (0..255) from settings.MessageFilePath into
// destination, followed by a zero byte. The room for text is destination.size() - 1
// characters; a longer message is cut to the room, and a message reaching past the
// end of the file gives the bytes up to the end. An empty destination has no room
// even for the zero byte and gives ReadError.
//
// When settings.MessageIndexLoaded is false, the index is read and unscrambled into
// settings.MessageIndex first; when that fails, MessageIndexLoaded stays false so the
// next request tries again. On any failure destination holds an empty text.
MessageReadOutcome ReadMessageFile(ChartSettings& settings, int attributeIndex, std::span<char> destination);
