#pragma once

// The real faults that can stop the replacement of a file, for the tests of what
// a failed save leaves behind: each is made on a small file system of the test's
// own (see smallfilesystem.h), inside its action, and undone again, so that the
// next save can be seen to succeed. No file system here fails its flush or its
// close, so those steps are not among them; they end as a failed write does.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct ReplacementFault {
    const char* Name;
    // The options of the small file system the file lives on.
    const char* Options;
    // The system's words for the failure, as a failed save reports them.
    const char* Why;
    // Makes the next replacement of file fail; the reason when it cannot.
    std::function<std::string(const std::filesystem::path& file)> Make;
    // Undoes it; leaves nothing of it behind in the file's folder.
    std::function<void(const std::filesystem::path& file)> Undo;
};

// No free file entry for the temporary file, no room for its contents, and a
// file that cannot be renamed over because something is mounted on it.
std::vector<ReplacementFault> ReplacementFaults();
