// A stand-in for the version library whose results a test chooses. Each call is
// appended as one line to the file named by ONDULOR_FAKE_VER_CALLS; the k-th call
// returns the k-th number of ONDULOR_FAKE_VER_RESULTS (a comma-separated list whose
// last number repeats). With the temporary-copy bit it creates the host file
// ONDULOR_FAKE_VER_TMPFILE and names it ONDULOR_FAKE_VER_TMPNAME in the buffer.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

} // namespace

extern "C" __attribute__((visibility("default"))) std::uint32_t VerInstallFile(
    std::uint16_t flags, const char* sourceFileName, const char* destFileName, const char* sourceDir,
    const char* destDir, const char* currentDir, char* tmpFile, std::uint16_t* tmpFileSize)
{
    const std::string callsFile = Environment("ONDULOR_FAKE_VER_CALLS");
    std::size_t calls = 0;
    {
        std::ifstream in(callsFile);
        for (std::string line; std::getline(in, line);)
            ++calls;
    }
    std::ofstream(callsFile, std::ios::app) << flags << "|" << sourceFileName << "|" << destFileName << "|"
                                            << sourceDir << "|" << destDir << "|" << currentDir << "|"
                                            << *tmpFileSize << "\n";

    std::vector<std::uint32_t> results;
    std::stringstream list(Environment("ONDULOR_FAKE_VER_RESULTS"));
    for (std::string item; std::getline(list, item, ',');)
        results.push_back(static_cast<std::uint32_t>(std::stoul(item)));
    const std::uint32_t result = results.empty() ? 0 : results[std::min(calls, results.size() - 1)];
    if ((result & 1) != 0) {
        std::ofstream(Environment("ONDULOR_FAKE_VER_TMPFILE")) << "left behind";
        const std::string name = Environment("ONDULOR_FAKE_VER_TMPNAME");
        std::strncpy(tmpFile, name.c_str(), *tmpFileSize);
    }
    return result;
}
