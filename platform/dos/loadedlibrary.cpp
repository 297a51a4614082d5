#include "platform/dos/loadedlibrary.h"

#include "platform/dos/dosdrives.h"
#include "platform/dos/systemdirectory.h"

#include <dlfcn.h>

#include <filesystem>
#include <vector>

namespace {

bool IsBareName(std::string_view name)
{
    return name.find_first_of("\\/:") == std::string_view::npos;
}

// The file of folder whose name matches name case-insensitively, if any.
std::optional<std::filesystem::path> FindInFolder(const std::filesystem::path& folder, std::string_view name)
{
    DosDrives drives;
    drives.Map('A', folder);
    std::filesystem::path host;
    if (drives.Resolve("A:\\" + std::string(name), host) != 0)
        return std::nullopt;
    std::error_code error;
    return std::filesystem::is_regular_file(host, error) ? std::optional(host) : std::nullopt;
}

} // namespace

std::optional<LoadedLibrary> LoadedLibrary::Load(std::string_view name)
{
    std::vector<std::filesystem::path> candidates;
    if (IsBareName(name)) {
        // The first file found is the one loaded, even when it turns out broken: a
        // copy further down the search order is not what the system would load.
        for (const auto& folder : {GetSystemDirectoryFolder(), TheDosDrives().ProgramFile().parent_path()}) {
            if (auto found = FindInFolder(folder, name)) {
                candidates.push_back(*found);
                break;
            }
        }
    } else if (std::filesystem::path host; TheDosDrives().Resolve(name, host) == 0) {
        candidates.push_back(host);
    }
    for (const auto& candidate : candidates)
        if (void* handle = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL))
            return LoadedLibrary(handle);
    return std::nullopt;
}

LoadedLibrary::LoadedLibrary(LoadedLibrary&& other) noexcept : Handle(other.Handle)
{
    other.Handle = nullptr;
}

LoadedLibrary& LoadedLibrary::operator=(LoadedLibrary&& other) noexcept
{
    if (this != &other) {
        if (Handle != nullptr)
            ::dlclose(Handle);
        Handle = other.Handle;
        other.Handle = nullptr;
    }
    return *this;
}

LoadedLibrary::~LoadedLibrary()
{
    if (Handle != nullptr)
        ::dlclose(Handle);
}

void* LoadedLibrary::ProcAddress(const std::string& name) const
{
    return ::dlsym(Handle, name.c_str());
}
