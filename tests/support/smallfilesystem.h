#pragma once

// A real, small file system for the tests of a full disk: a memory file system
// (tmpfs) of a few kilobytes mounted over a folder, in a child process that has
// a mount namespace of its own, so that nothing outside the child sees it and it
// goes away with the child. As root the child only needs the namespace; as an
// ordinary user it also takes a user namespace in which it may mount. Where the
// system allows neither, the run is refused with the reason, and the test skips.
//
// The test's code runs in the child and answers with a report, a text that the
// test compares with what it expects, since a failed check inside the child
// would not reach the test.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

struct SmallFileSystemRun {
    std::optional<std::string> Report; // the action's report; none when there was no run
    std::string NoRunReason;           // why there was none
};

// Mounts a tmpfs with the given mount options ("size=64k", "size=64k,nr_inodes=4")
// over folder, in a child process, and runs action there. The folder's own
// contents are hidden meanwhile; the action makes what it needs.
SmallFileSystemRun RunOnSmallFileSystem(const std::filesystem::path& folder, const std::string& options,
                                        const std::function<std::string()>& action);

// Inside such an action: mounts one more tmpfs over folder, which must exist.
bool MountSmallFileSystem(const std::filesystem::path& folder, const std::string& options);

// Fills the file system that holds folder until not one more byte fits into a
// new file, with a file named by the given name inside folder.
void FillFileSystem(const std::filesystem::path& folder, const std::string& name = ".filler");
