#pragma once

// Private profile files: text lines of "[Section]" headers and "Key=Value" entries,
// read and written with the semantics the program relies on.
//
// - Section names and keys match case-insensitively; blanks around "=" and at the
//   ends of a value are ignored; lines starting with ";" are comments.
// - One pair of matching quotes (double or single) around a whole value is no
//   part of it: Product="Ondulor" reads as Ondulor, Key="" as empty. A write
//   gives a value that would lose its own quotes so one more pair.
// - A write changes only its own line: lines of other sections, comments and keys
//   nobody reads stay as they were, in order. A new key goes after the last entry
//   of its section, a new section at the end of the file.
// - Every save replaces the file atomically (see atomicfile.h), so a crash or a full
//   disk in the middle leaves the old file whole. The file and the Windows directory
//   are created by the first write that changes something; reading never writes.
// - A file that is there but cannot be read (no right to it, an I/O error, no
//   regular file, larger than ProfileSizeLimit) reads as empty and is never saved
//   over, since that would replace what it holds with the few keys just written.
// - A UTF-8 byte-order mark at the top, as editors put it there, is no part of the
//   first line; it is written back as it was.
//
// ProfileFile is the file read once and edited in memory; the free functions below
// are the one-call forms, each reading (and writing) the whole file.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Buffer size of a profile text read, including the terminating zero: a read gives
// at most ProfileStringBuffer - 1 characters.
inline constexpr std::size_t ProfileStringBuffer = 257;

class ProfileFile final {
public:
    // Reads the file at path. A missing or unreadable file reads as empty.
    static ProfileFile Load(const std::filesystem::path& path);

    const std::filesystem::path& Path() const { return FilePath; }

    // The file was there but could not be read; Error says why.
    bool Unreadable() const { return IsUnreadable; }
    // Nothing was there under its name when it was read.
    bool Missing() const { return IsMissing; }
    // Why the file could not be read, or why the last save failed, in words.
    const std::string& Error() const { return LastError; }

    // The value's leading decimal integer, with an optional sign; 0 when the value
    // does not begin with one; defaultValue when the key is absent.
    int ReadInt(std::string_view section, std::string_view key, int defaultValue) const;

    // The value, at most bufferSize - 1 characters; defaultValue (cut the same way)
    // when the key is absent. A key present with an empty value reads as "".
    std::string ReadString(std::string_view section, std::string_view key, std::string_view defaultValue,
                           std::size_t bufferSize = ProfileStringBuffer) const;

    bool HasKey(std::string_view section, std::string_view key) const;

    // Sets a key in memory. Line breaks in value become blanks, since a value is one
    // line: a name can never add a key of its own to the file.
    void Write(std::string_view section, std::string_view key, std::string_view value);

    // Removes a key in memory, every line of it when the section holds it more
    // than once; nothing when it is absent.
    void Delete(std::string_view section, std::string_view key);

    // Writes the file when anything changed since it was loaded or last saved,
    // creating its folder (mode 0700) when needed. False when that failed, and
    // always for a file that could not be read; the file on the disk is then
    // unchanged and Error says why.
    bool Save();

    // The file's text as Save would write it.
    std::string Text() const;

private:
    struct Entry {
        std::string Key;
        std::string Value;
    };
    struct Range {
        std::size_t Header;
        std::size_t End; // one past the section's last line
    };

    // The lines of the section looked up last and the first line of each of its
    // keys, by the key with its letters in lower case. A save writes and reads
    // every key of the program's section, some three hundred lookups, and without
    // it each would read the section's lines again. Changing a line's value keeps
    // it; a line inserted or removed forgets it.
    struct SectionIndex {
        std::string Section;
        Range Lines;
        std::unordered_map<std::string, std::size_t> FirstLineOfKey;
    };

    std::optional<Range> FindSection(std::string_view section) const;
    std::optional<std::size_t> FindKey(const Range& range, std::string_view key) const;
    void IndexSection(std::string_view section, const Range& range) const;
    void InsertLine(std::size_t at, std::string line);
    void EraseLine(std::size_t at);

    std::filesystem::path FilePath;
    std::vector<std::string> Lines;
    mutable std::optional<SectionIndex> Index;
    std::string LineEnd = "\n";
    bool ByteOrderMark = false;
    bool Changed = false;
    bool IsUnreadable = false;
    bool IsMissing = true;
    std::string ReadError;
    std::string LastError;
};

// The Windows directory: $ONDULOR_WINDIR when set, else $XDG_CONFIG_HOME/ondulor,
// else ~/.config/ondulor. It is not created here.
std::filesystem::path GetWindowsDirectory();

// The path of a profile file by its name: a name without a folder lies in the
// Windows directory.
std::filesystem::path ProfilePath(const std::string& fileName);
