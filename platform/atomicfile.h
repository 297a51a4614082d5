#pragma once

// Replacing a file so that a reader, a crash or a full disk only ever sees the old
// file whole or the new file whole: the contents go to a temporary file in the
// same folder, which is flushed to the disk and then renamed over the target.
//
// A link is followed and its target replaced, so that a file kept elsewhere and
// linked in stays the one that changes. A file without any write right is not
// replaced: the user made it read-only. The temporary file is locked while it is
// written, and every replacement removes the temporary files of its own name that
// a writer killed half-way left behind and that no running writer holds.

#include <filesystem>
#include <string>
#include <string_view>

// Writes contents as the new file at path. The folder must exist. Keeps the mode
// of a file it replaces, without its set-user and set-group bits; a new file is
// private to the user (0600). On failure the temporary file is removed, the old
// file is untouched, reason (when given) says why in words, and the result is false.
bool ReplaceFileAtomically(const std::filesystem::path& path, std::string_view contents,
                           std::string* reason = nullptr);

// The file that a replacement of path changes: path with its links followed, as
// far as they lead (a link to a missing file gives that missing file).
std::filesystem::path ReplacementTarget(const std::filesystem::path& path);
