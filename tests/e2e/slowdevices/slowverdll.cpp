// A slow version library for the real-window tests: before each file it waits
// while the file named by ONDULOR_SLOW_VER_HOLD exists (at most HoldLimit), then
// hands the call to the real library named by ONDULOR_REAL_VER_DLL. The
// installer takes no input meanwhile, as while a large file is copied.

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <thread>

namespace {

constexpr auto HoldLimit = std::chrono::seconds(30);
constexpr auto HoldPoll = std::chrono::milliseconds(20);

using VerInstallFileFunction = std::uint32_t (*)(std::uint16_t, const char*, const char*, const char*, const char*,
                                                 const char*, char*, std::uint16_t*);

// Any bit but the temporary-copy and free-space ones: the file could not be installed.
constexpr std::uint32_t CannotInstall = 0x0004;

} // namespace

extern "C" __attribute__((visibility("default"))) std::uint32_t VerInstallFile(
    std::uint16_t flags, const char* sourceFileName, const char* destFileName, const char* sourceDir,
    const char* destDir, const char* currentDir, char* tmpFile, std::uint16_t* tmpFileSize)
{
    if (const char* hold = std::getenv("ONDULOR_SLOW_VER_HOLD")) {
        const auto end = std::chrono::steady_clock::now() + HoldLimit;
        std::error_code error;
        while (std::filesystem::exists(hold, error) && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(HoldPoll);
    }
    const char* realPath = std::getenv("ONDULOR_REAL_VER_DLL");
    void* real = realPath != nullptr ? ::dlopen(realPath, RTLD_NOW | RTLD_LOCAL) : nullptr;
    auto entry = reinterpret_cast<VerInstallFileFunction>(real != nullptr ? ::dlsym(real, "VerInstallFile") : nullptr);
    if (entry == nullptr)
        return CannotInstall;
    return entry(flags, sourceFileName, destFileName, sourceDir, destDir, currentDir, tmpFile, tmpFileSize);
}
