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

// Writes contents as the new file at path. The folder must exist. Keeps the owner,
// the group and the mode of a file it replaces, without its set-user and
// set-group bits, and refuses to replace a file whose owner and group it cannot
// keep; a new file is private to the user (0600), or, for a document the user
// saves, readable as their umask allows (0666 less the umask). On failure the
// temporary file is removed, the old file is untouched, reason (when given) says
// why in words, and the result is false.
enum class NewFileAccess { OwnerOnly, LikeASavedDocument };
bool ReplaceFileAtomically(const std::filesystem::path& path, std::string_view contents,
                           std::string* reason = nullptr, NewFileAccess access = NewFileAccess::OwnerOnly);

// The file that a replacement of path changes: path with its links followed, as
// far as they lead (a link to a missing file gives that missing file).
std::filesystem::path ReplacementTarget(const std::filesystem::path& path);

// Orders whole updates of one file among the processes that take it: held from
// the read of the file through its replacement, it makes read, compare and
// rename one step against every other holder. It is a lock on a file of its own
// beside the file that a replacement changes (".NAME.lock"), made when needed
// together with its folder (mode 0700). A holder that is stopped or hung is
// waited for a bounded time only.
class ReplacementLock final {
public:
    explicit ReplacementLock(const std::filesystem::path& path);
    ~ReplacementLock();
    ReplacementLock(const ReplacementLock&) = delete;
    ReplacementLock& operator=(const ReplacementLock&) = delete;

    bool Held() const { return Fd >= 0; }
    // Why the lock is not held, in words.
    const std::string& Error() const { return Why; }

    static constexpr int WaitMs = 3000;

private:
    int Fd = -1;
    std::string Why;
};
