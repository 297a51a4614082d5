#pragma once

// A fresh folder for one test, removed with everything in it afterwards, and a
// Windows directory pointed at such a folder for the duration of a test.

#include <filesystem>
#include <optional>
#include <string>

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return Folder; }
    std::filesystem::path operator/(const std::string& name) const { return Folder / name; }

    // Writes text as the file name inside the folder.
    void WriteFile(const std::string& name, const std::string& text) const;
    // The text of the file name inside the folder, or nullopt when it is absent.
    std::optional<std::string> ReadFile(const std::string& name) const;
    // The names of the files inside the folder, sorted.
    std::string Listing() const;

private:
    std::filesystem::path Folder;
};

// Sets ONDULOR_WINDIR to a fresh folder; restores the old value at the end.
class TempWindowsDirectory : public TempFolder {
public:
    TempWindowsDirectory();
    ~TempWindowsDirectory();

private:
    std::optional<std::string> OldValue;
};
