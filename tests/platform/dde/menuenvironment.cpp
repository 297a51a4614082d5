/*
 * Redirects environment variables of the test process for the life of an object and puts the
 * earlier values back in the destructor; two free functions run a desktop file checker and read a
 * file. The constructor goes through Set, so its three changes are recorded in Saved just like
 * those a test makes later.
 */
#include "tests/platform/dde/menuenvironment.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

MenuEnvironment::MenuEnvironment()
{
    std::filesystem::create_directories(Home());
    Set("HOME", Home().string());
    Set("XDG_DATA_HOME", Data().string());
    Set("XDG_CONFIG_HOME", Config().string());
}

MenuEnvironment::~MenuEnvironment()
{
    for (const auto& [name, value] : Saved) {
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
}

void MenuEnvironment::Set(const std::string& name, const std::optional<std::string>& value)
{
    // Only the first change of a name records the old value, so unsetting HOME after the
    // constructor has set it still restores what stood there before the fixture. A stored nullopt
    // means the variable did not exist.
    if (!Saved.contains(name)) {
        const char* old = std::getenv(name.c_str());
        Saved[name] = old == nullptr ? std::nullopt : std::optional<std::string>(old);
    }
    if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
    else
        ::unsetenv(name.c_str());
}

std::optional<ValidationResult> ValidateDesktopFile(const std::filesystem::path& file)
{
    if (std::system("command -v desktop-file-validate >/dev/null 2>&1") != 0)
        return std::nullopt;
    const std::string command = "desktop-file-validate '" + file.string() + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return std::nullopt;
    ValidationResult result;
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr)
        result.Output += buffer.data();
    const int status = ::pclose(pipe);
    // A warning printed with exit status 0 still counts as not passed, because the output must be
    // empty too.
    result.Passed = WIFEXITED(status) && WEXITSTATUS(status) == 0 && result.Output.empty();
    return result;
}

std::string ReadWholeFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
