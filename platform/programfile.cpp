/*
 * Resolves the /proc/self/exe link; a failed lookup gives an empty string.
 */
#include "platform/programfile.h"

#include <filesystem>

std::string ProgramFilePath()
{
    std::error_code error;
    const auto path = std::filesystem::canonical("/proc/self/exe", error);
    return error ? std::string() : path.string();
}
