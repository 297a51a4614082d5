/*
 * Builds a table of faults, each a pair of functions that break the replacement of a file and mend
 * it again. A Make function answers with an empty text when its fault is in place and with a
 * reason otherwise. The two space faults leave filler files in the file's own folder, and their
 * Undo functions delete them by the same names.
 */
#include "tests/support/replacementfaults.h"

#include "tests/support/smallfilesystem.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

// The files that take up every free file entry of the folder's file system.
constexpr const char* EntryFillerPrefix = ".entry";
// More entries than the small file system of that case has.
constexpr int MaxEntryFillers = 64;
constexpr const char* SpaceFiller = ".filler";

std::filesystem::path EntryFiller(const std::filesystem::path& folder, int n)
{
    return folder / (EntryFillerPrefix + std::to_string(n));
}

std::string TakeEveryFileEntry(const std::filesystem::path& file)
{
    for (int n = 0; n < MaxEntryFillers; ++n) {
        const std::filesystem::path filler = EntryFiller(file.parent_path(), n);
        const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        // Running out is the wanted end: ENOSPC gives the empty text that means success, while
        // another error is reported. With nr_inodes=8 this comes long before the 64th filler.
        if (fd < 0)
            return errno == ENOSPC ? std::string() : std::string("cannot make a filler: ") + std::strerror(errno);
        ::close(fd);
    }
    return "the file system has more entries than expected";
}

void FreeEveryFileEntry(const std::filesystem::path& file)
{
    // Tries all 64 names without knowing how many were made; unlink merely fails for the absent
    // ones.
    for (int n = 0; n < MaxEntryFillers; ++n)
        ::unlink(EntryFiller(file.parent_path(), n).c_str());
}

} // namespace

std::vector<ReplacementFault> ReplacementFaults()
{
    return {
        {"no free file entry", "size=1m,nr_inodes=8", "no space left on device", TakeEveryFileEntry,
         FreeEveryFileEntry},
        {"a full disk", "size=64k", "no space left on device",
         [](const std::filesystem::path& file) {
             FillFileSystem(file.parent_path(), SpaceFiller);
             return std::string();
         },
         [](const std::filesystem::path& file) { ::unlink((file.parent_path() / SpaceFiller).c_str()); }},
        {"a file mounted upon", "size=1m", "device or resource busy",
         [](const std::filesystem::path& file) {
             // Bound onto itself, the file keeps its contents but becomes a mount point, which
             // rename refuses to replace with EBUSY. The file must exist beforehand.
             return ::mount(file.c_str(), file.c_str(), nullptr, MS_BIND, nullptr) == 0
                        ? std::string()
                        : std::string("cannot mount on the file: ") + std::strerror(errno);
         },
         [](const std::filesystem::path& file) { ::umount2(file.c_str(), 0); }},
    };
}
