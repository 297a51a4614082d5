#pragma once

// Opening the files the program reads: only a regular file is opened, without
// waiting (a FIFO or a device in its place would block the program or never end),
// and only up to a size fit for its kind, so that no file can hang the program or
// exhaust its memory. What went wrong is said in words for the user.

#include <cstddef>
#include <filesystem>
#include <string>

enum class FileReadOutcome {
    Read,
    Missing,  // nothing under that name (or a folder on the way is missing)
    Unusable, // there is something, but it cannot be read as this kind of file
};

class RegularFile final {
public:
    // Opens path for reading when it names a regular file (links are followed) of
    // at most sizeLimit bytes.
    RegularFile(const std::filesystem::path& path, std::size_t sizeLimit);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    FileReadOutcome Outcome() const { return Result; }
    bool IsOpen() const { return Fd >= 0; }
    int Descriptor() const { return Fd; }
    // The file's size and mode (type and permission bits) when it was opened.
    std::size_t Size() const { return FileSize; }
    unsigned Mode() const { return FileMode; }
    // Why the file is missing or unusable, as the end of a sentence: "permission
    // denied", "it is not a regular file".
    const std::string& Reason() const { return Why; }

private:
    int Fd = -1;
    std::size_t FileSize = 0;
    unsigned FileMode = 0;
    FileReadOutcome Result = FileReadOutcome::Missing;
    std::string Why;
};

struct FileContents {
    FileReadOutcome Outcome = FileReadOutcome::Missing;
    std::string Bytes;
    std::string Reason;
};

// The whole file at path, as RegularFile opens it. A file that grows beyond
// sizeLimit while it is read is unusable too.
FileContents ReadRegularFile(const std::filesystem::path& path, std::size_t sizeLimit);

// The size limits of the files the program reads.
inline constexpr std::size_t NoSizeLimit = static_cast<std::size_t>(-1); // a file copied, not read in
inline constexpr std::size_t ProfileSizeLimit = 1024 * 1024; // a profile: some kilobytes in use
inline constexpr std::size_t HelpFileSizeLimit = 4 * 1024 * 1024; // the program's own is some 20 KiB
