#pragma once

// A text log written line by line straight to the disk, with no buffer in between,
// so that what a failed run did is on the disk even when the program stops.
//
// Every operation is checked at once: when creating, writing, closing or deleting
// the file fails, the program ends with the fatal input/output error report (see
// platform/dos/fatalioerror.h). There is therefore no error result to look at.
// The log knows nothing of DOS paths; it is given the host file.

#include <filesystem>
#include <string_view>

class LogFile final {
public:
    LogFile() = default;
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;
    ~LogFile();

    // Creates the file empty; an older file of that name is overwritten. Anything
    // else bearing the name (a symbolic link, a file with a second name, a pipe) is
    // replaced by a new file, so the log never writes into another file.
    void Open(const std::filesystem::path& path);
    bool IsOpen() const { return Descriptor >= 0; }

    // Appends text, any line break in it as a blank; EndLine ends the line with
    // carriage return and line feed.
    void Append(std::string_view text);
    void EndLine();
    void AppendLine(std::string_view text);

    void Close();
    // Deletes the file that was open last.
    void Delete();

private:
    void Write(std::string_view text);

    int Descriptor = -1;
    std::filesystem::path FilePath;
};
