// The message compiler: turns the readable source of the interpretation messages
// into the scrambled message file that the program reads beside itself.
//
//     ondulor_messagec SOURCE OUTPUT
//
// Errors name the source line and leave any existing output file as it was.

#include "tools/messagecompiler/messagefilebuilder.h"
#include "tools/messagecompiler/messagesource.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <system_error>

namespace {

bool ReadWholeFile(const std::filesystem::path& path, std::string& contents)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    contents = std::move(buffer).str();
    return !in.bad();
}

// Writes bytes beside path first and renames them over it, so that a failed run
// never leaves half a message file behind.
bool WriteWholeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code failure;
    std::filesystem::rename(temporary, path, failure);
    if (failure) {
        std::filesystem::remove(temporary, failure);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: " << (argc > 0 ? argv[0] : "ondulor_messagec") << " SOURCE OUTPUT\n";
        return 2;
    }
    const std::filesystem::path sourcePath = argv[1];
    const std::filesystem::path outputPath = argv[2];

    std::string source;
    if (!ReadWholeFile(sourcePath, source)) {
        std::cerr << sourcePath.string() << ": cannot be read\n";
        return 1;
    }

    std::vector<SourceMessage> parsed;
    SourceError sourceError;
    if (!ParseMessageSource(source, parsed, sourceError)) {
        std::cerr << sourcePath.string() << ':';
        if (sourceError.Line > 0)
            std::cerr << sourceError.Line << ':';
        std::cerr << ' ' << sourceError.Text << '\n';
        return 1;
    }

    std::vector<FileMessage> messages;
    messages.reserve(parsed.size());
    for (const SourceMessage& message : parsed)
        messages.push_back({message.AttributeIndex, message.Text});
    std::string buildError;
    const auto file = BuildMessageFile(messages, buildError);
    if (!file) {
        std::cerr << sourcePath.string() << ": " << buildError << '\n';
        return 1;
    }

    if (!WriteWholeFile(outputPath, *file)) {
        std::cerr << outputPath.string() << ": cannot be written\n";
        return 1;
    }
    return 0;
}
