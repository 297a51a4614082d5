#pragma once

// A fresh user for the desktop menu: HOME, XDG_DATA_HOME and XDG_CONFIG_HOME point
// into a temporary folder for the fixture's life, and the old values come back
// afterwards. Also runs desktop-file-validate on a file when it is installed.

#include "tests/support/tempfolder.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>

class MenuEnvironment {
public:
    MenuEnvironment();
    ~MenuEnvironment();
    MenuEnvironment(const MenuEnvironment&) = delete;
    MenuEnvironment& operator=(const MenuEnvironment&) = delete;

    // Points a variable elsewhere (nullopt: unsets it) until the end.
    void Set(const std::string& name, const std::optional<std::string>& value);

    std::filesystem::path Data() const { return Root / "data"; }
    std::filesystem::path Config() const { return Root / "config"; }
    std::filesystem::path Home() const { return Root / "home"; }

    TempFolder Root;

private:
    std::map<std::string, std::optional<std::string>> Saved;
};

// The output of desktop-file-validate for the file and whether it passed; nullopt
// when the tool is not installed.
struct ValidationResult {
    bool Passed = false;
    std::string Output;
};
std::optional<ValidationResult> ValidateDesktopFile(const std::filesystem::path& file);
// The text of a file, empty when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& file);
