#pragma once

// The files a writer holds locked while it writes them (a settings file's
// temporary copy until its rename, a print job's spool file until it is handed
// over) stay behind when the writer is killed. One of them that nobody holds
// locked any more is such a leftover.

#include <filesystem>
#include <functional>
#include <string_view>

// Removes the leftovers in folder: the plain files of this user whose names
// isOwnName accepts and that no process holds locked. Links and other kinds of
// file stay, as does a name that changed hands while it was looked at.
void RemoveUnlockedLeftovers(const std::filesystem::path& folder,
                             const std::function<bool(std::string_view name)>& isOwnName);
