#pragma once

// Runs a piece of code against a folder it may not write to. As an ordinary user
// the folder's write right is taken away; as root, which writes anywhere, the code
// runs in a child process that has given up root first.

#include <filesystem>
#include <functional>

// The result of action, run with folder read-only to it.
bool RunWithReadOnlyFolder(const std::filesystem::path& folder, const std::function<bool()>& action);
