#pragma once

// Replacing a file so that a reader, a crash or a full disk only ever sees the old
// file whole or the new file whole: the contents go to a temporary file in the
// same folder, which is flushed to the disk and then renamed over the target.

#include <filesystem>
#include <optional>
#include <string_view>

enum class AtomicWriteStep {
    CreateTemporary,
    Write,
    Flush,
    Close,
    Rename,
};

// Writes contents as the new file at path. The folder must exist. Keeps the mode
// of a file it replaces; a new file is private to the user (0600). On failure the
// temporary file is removed, the old file is untouched and the result is false.
bool ReplaceFileAtomically(const std::filesystem::path& path, std::string_view contents);

// Makes the next calls fail at the given step, as a full disk or a crash there
// would; nullopt ends it. For tests of every failure path.
void SetAtomicWriteFaultForTesting(std::optional<AtomicWriteStep> step);
