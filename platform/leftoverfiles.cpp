/*
 * Goes once through a folder and deletes abandoned files, passing silently over a file that fails
 * a check.
 */
#include "platform/leftoverfiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

void RemoveUnlockedLeftovers(const std::filesystem::path& folder,
                             const std::function<bool(std::string_view name)>& isOwnName)
{
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr)
        return;
    while (const dirent* entry = ::readdir(listing)) {
        if (!isOwnName(entry->d_name))
            continue;
        const std::filesystem::path leftover = folder / entry->d_name;
        // O_NOFOLLOW refuses a symbolic link, and O_NONBLOCK keeps the open from waiting on a FIFO
        // that has no writer.
        const int fd = ::open(leftover.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        // opened describes the file behind the descriptor, named what the path leads to once the
        // lock is held; equal device and inode numbers show they are the same file.
        struct stat opened {};
        struct stat named {};
        // Only the very file that was locked goes, and only a plain file.
        if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(leftover.c_str(), &named) == 0 &&
            named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
            ::unlink(leftover.c_str());
        ::close(fd);
    }
    ::closedir(listing);
}
