// Feeds arbitrary files to the message file reader. The whole input is the file;
// its last two bytes also choose the attribute index and the room, so that a real
// message file serves as a seed unchanged. Each input is read twice, once loading
// the index and once with it loaded, as a run of the program does.

#include "interpretation/messagefilereader.h"
#include "tests/support/fuzzrun.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The message file of every input, in the run's scratch folder.
const std::string& FuzzFilePath()
{
    static const std::string path = (MakeScratchFolder("messagefile") / "Ondulor.dat").string();
    return path;
}

void ReadAndCheck(ChartSettings& settings, int attributeIndex, std::size_t room)
{
    // A buffer of exactly room + 1 bytes on the heap, so that the sanitizer
    // catches a write one past the end.
    std::vector<char> destination(room + 1, '#');
    const MessageReadOutcome outcome = ReadMessageFile(settings, attributeIndex, destination);
    Check(std::memchr(destination.data(), '\0', destination.size()) != nullptr, "the text read is zero-terminated");
    Check(outcome == MessageReadOutcome::Success || destination[0] == '\0', "a failed read leaves an empty text");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const int attributeIndex = data[size - 1];
    const std::size_t room = (static_cast<std::size_t>(data[size - 2]) * 37) % 4096;

    std::FILE* file = std::fopen(FuzzFilePath().c_str(), "wb");
    Check(file != nullptr, "the message file opens");
    Check(std::fwrite(data, 1, size, file) == size, "the message file is written");
    std::fclose(file);

    auto settings = std::make_unique<ChartSettings>();
    settings->MessageFilePath = FuzzFilePath();
    ReadAndCheck(*settings, attributeIndex, room);
    ReadAndCheck(*settings, (attributeIndex * 7 + 1) % 256, room / 2);
    return 0;
}
