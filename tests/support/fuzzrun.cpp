/*
 * Keeps the scratch folder's path in one file-wide variable, so that a function without arguments
 * can remove it at a normal exit, at a sanitizer's death callback and at a broken invariant.
 */
#include "tests/support/fuzzrun.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include <sanitizer/common_interface_defs.h>
#include <unistd.h>

namespace {

// The scratch folder of the run; empty until it is made.
std::filesystem::path Scratch;

void RemoveScratch()
{
    if (Scratch.empty())
        return;
    std::error_code error;
    std::filesystem::remove_all(Scratch, error);
}

} // namespace

std::filesystem::path MakeScratchFolder(std::string_view name)
{
    const bool shm = ::access("/dev/shm", W_OK) == 0;
    // mkdtemp replaces the six X's in place, so the string must be writable and holds the real
    // name afterwards.
    std::string pattern = std::string(shm ? "/dev/shm" : "/tmp") + "/ondulor-" + std::string(name) + "-fuzz-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
        std::abort();
    Scratch = pattern;
    std::atexit(RemoveScratch);
    __sanitizer_set_death_callback(RemoveScratch);
    return Scratch;
}

void Check(bool condition, const char* what)
{
    if (condition)
        return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    // abort runs no atexit handlers, so the folder has to go first.
    RemoveScratch();
    std::abort();
}

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::size_t Characters(std::string_view text)
{
    std::size_t count = 0;
    // Continuation bytes are 10xxxxxx: of C3 A9 (é) only C3 counts, giving 1.
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}
