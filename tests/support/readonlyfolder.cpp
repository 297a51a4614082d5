/*
 * Runs the action between two changes of the folder's mode, here or in a forked child, and leaves
 * the mode at 0700.
 */
#include "tests/support/readonlyfolder.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

bool RunWithReadOnlyFolder(const std::filesystem::path& folder, const std::function<bool()>& action)
{
    ::chmod(folder.c_str(), 0555);
    bool result = false;
    if (::geteuid() != 0) {
        result = action();
    } else if (const pid_t child = ::fork(); child == 0) {
        constexpr uid_t Nobody = 65534;
        // The group goes first: once the user is no longer root, setgid would be refused.
        if (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)
            ::_exit(2);
        ::_exit(action() ? 0 : 1);
    } else {
        int status = 0;
        ::waitpid(child, &status, 0);
        // Only the exit status comes back from the child; changes the action makes in memory are
        // lost.
        result = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    ::chmod(folder.c_str(), 0700);
    return result;
}
