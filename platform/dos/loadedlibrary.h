#pragma once

// A shared library loaded at run time, as LoadLibrary, GetProcAddress and
// FreeLibrary do it: the library stays loaded as long as the object lives.
//
// A bare name such as "VER.DLL" is looked for, case-insensitively, first in the
// system directory and then in the folder of the running program; a name with a
// drive or a backslash is a DOS path. All symbols are bound at load time, so a
// library that needs something missing fails to load instead of failing later.

#include <optional>
#include <string>
#include <string_view>

class LoadedLibrary final {
public:
    // The library, or nullopt when it cannot be found or loaded.
    static std::optional<LoadedLibrary> Load(std::string_view name);

    LoadedLibrary(LoadedLibrary&& other) noexcept;
    LoadedLibrary& operator=(LoadedLibrary&& other) noexcept;
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;
    ~LoadedLibrary();

    // The address of an exported function, or null when the library has none.
    void* ProcAddress(const std::string& name) const;

private:
    explicit LoadedLibrary(void* handle) : Handle(handle) {}

    void* Handle = nullptr;
};
