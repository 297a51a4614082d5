/*
 * Gives a test a folder of its own with helpers to write, read and list files in it, and can point
 * ONDULOR_WINDIR at such a folder. Construction creates the folder and destruction removes it, so
 * both last as long as the object.
 */
#include "tests/support/tempfolder.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

TempFolder::TempFolder()
{
    // mkdtemp overwrites the six X characters in place, so the string must be writable and
    // afterwards holds the real name.
    std::string pattern = (std::filesystem::temp_directory_path() / "ondulor-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder");
    Folder = pattern;
}

TempFolder::~TempFolder()
{
    // Passing an error code keeps the file system calls from throwing out of the destructor.
    std::error_code error;
    // A test may have taken the write right away; give it back so removal works.
    std::filesystem::permissions(Folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(Folder, error);
}

void TempFolder::WriteFile(const std::string& name, const std::string& text) const
{
    std::filesystem::create_directories((Folder / name).parent_path());
    std::ofstream(Folder / name, std::ios::binary) << text;
}

std::optional<std::string> TempFolder::ReadFile(const std::string& name) const
{
    std::ifstream in(Folder / name, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string TempFolder::Listing() const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::string listing;
    for (const auto& name : names)
        listing += name + "\n";
    return listing;
}

TempWindowsDirectory::TempWindowsDirectory()
{
    // The old value is copied because setenv may invalidate the pointer from getenv.
    if (const char* old = std::getenv("ONDULOR_WINDIR"))
        OldValue = old;
    setenv("ONDULOR_WINDIR", Path().c_str(), 1);
}

// The variable is restored here first; the base destructor removes the folder afterwards.
TempWindowsDirectory::~TempWindowsDirectory()
{
    if (OldValue)
        setenv("ONDULOR_WINDIR", OldValue->c_str(), 1);
    else
        unsetenv("ONDULOR_WINDIR");
}
