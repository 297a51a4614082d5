#include "platform/privateprofile.h"

#include "platform/atomicfile.h"
#include "platform/nocase.h"
#include "platform/regularfile.h"
#include "platform/utf8.h"

#include <algorithm>
#include <cstdlib>
#include <sys/stat.h>

namespace {

constexpr std::string_view Blanks = " \t\r";

std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(Blanks);
    return text.substr(first, last - first + 1);
}

// The section name of a header line, or nullopt when the line is no header.
std::optional<std::string_view> SectionOf(std::string_view line)
{
    const std::string_view text = Trim(line);
    if (text.empty() || text.front() != '[')
        return std::nullopt;
    const auto close = text.find(']');
    return Trim(text.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
}

struct KeyLine {
    std::string_view Key;
    std::string_view Value;
};

std::optional<KeyLine> KeyLineOf(std::string_view line)
{
    const std::string_view text = Trim(line);
    if (text.empty() || text.front() == ';' || text.front() == '[')
        return std::nullopt;
    const auto equals = text.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    return KeyLine{Trim(text.substr(0, equals)), Trim(text.substr(equals + 1))};
}

// The position of the first character of text from start on that is no blank,
// or the end of text. A plain loop: the lines of a profile rarely start with a
// blank, and the search of the standard library costs a call per character.
std::size_t SkipBlanks(std::string_view text, std::size_t start = 0)
{
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t' || text[start] == '\r'))
        ++start;
    return start;
}

// Whether line is a section header, which KeyLineOf and SectionOf take it for
// when its first character after the blanks is "[". This and IsEntryOf answer
// what those would without trimming the whole line: a save looks up every key
// it writes, each lookup reads the lines of the section, and with a full names
// database that is some ten thousand lines a save.
bool IsHeader(std::string_view line)
{
    const std::size_t first = SkipBlanks(line);
    return first < line.size() && line[first] == '[';
}

// Whether line is an entry of key, as KeyLineOf reads it: blanks, the key in any
// case, blanks and "=". A key that KeyLineOf cannot give (one with "=" in it or
// with blanks at its ends) is no line's key.
bool IsEntryOf(std::string_view line, std::string_view key)
{
    const std::size_t first = SkipBlanks(line);
    if (first == line.size() || line[first] == ';' || line[first] == '[')
        return false;
    if (line.size() - first < key.size() || !EqualNoCase(line.substr(first, key.size()), key))
        return false;
    const std::size_t after = SkipBlanks(line, first + key.size());
    if (after == line.size() || line[after] != '=')
        return false;
    return key.find('=') == std::string_view::npos && Trim(key).size() == key.size();
}

// Whether value is wholly enclosed in one pair of matching quotes, double or
// single: "Ondulor", "" and 'x' are, and so is "a" "b" (its ends match);
// "open, close" and "mixed' are not.
bool WhollyQuoted(std::string_view value)
{
    return value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
}

// A value as a reader takes it: one pair of quotes around the whole value is no
// part of it, as the profile readers of the system the files come from have it,
// so Product="Ondulor" reads as Ondulor and Key="" as empty.
std::string_view UnquotedValue(std::string_view value)
{
    return WhollyQuoted(value) ? value.substr(1, value.size() - 2) : value;
}

// The text a write puts after "=": a value that a read would unquote gets one
// more pair of its quotes, so that it reads back as it was written: a person
// whose name begins with a quote and whose title ends with one keeps both.
std::string StoredValue(std::string_view value)
{
    const std::string_view read = Trim(value);
    return WhollyQuoted(read) ? read.front() + std::string(value) + read.back() : std::string(value);
}

std::string OneLine(std::string_view value)
{
    std::string line(value);
    for (char& c : line) {
        if (c == '\n' || c == '\r')
            c = ' ';
    }
    return line;
}

} // namespace

ProfileFile ProfileFile::Load(const std::filesystem::path& path)
{
    ProfileFile file;
    file.FilePath = path;
    FileContents contents = ReadRegularFile(path, ProfileSizeLimit);
    if (contents.Outcome != FileReadOutcome::Read) {
        file.IsUnreadable = contents.Outcome == FileReadOutcome::Unusable;
        file.IsMissing = contents.Outcome == FileReadOutcome::Missing;
        file.ReadError = file.LastError = contents.Reason;
        return file;
    }
    file.IsMissing = false;
    std::string_view text = contents.Bytes;
    constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
    if (text.starts_with(Utf8Mark)) {
        file.ByteOrderMark = true;
        text.remove_prefix(Utf8Mark.size());
    }

    std::size_t start = 0;
    while (start < text.size()) {
        const auto newline = text.find('\n', start);
        const auto end = newline == std::string::npos ? text.size() : newline;
        file.Lines.emplace_back(text, start, end - start);
        start = end + 1;
    }
    if (!file.Lines.empty() && !file.Lines.front().empty() && file.Lines.front().back() == '\r')
        file.LineEnd = "\r\n";
    return file;
}

std::optional<ProfileFile::Range> ProfileFile::FindSection(std::string_view section) const
{
    if (Index && EqualNoCase(Index->Section, section))
        return Index->Lines;
    for (std::size_t i = 0; i < Lines.size(); ++i) {
        const auto name = SectionOf(Lines[i]);
        if (!name || !EqualNoCase(*name, section))
            continue;
        std::size_t end = i + 1;
        while (end < Lines.size() && !IsHeader(Lines[end]))
            ++end;
        const Range range{i, end};
        IndexSection(section, range);
        return range;
    }
    return std::nullopt;
}

// The keys of a section as KeyLineOf reads them; a key that IsEntryOf matches on
// a line is that line's key, so the first line of each key is the first line
// FindKey's reading would stop at.
void ProfileFile::IndexSection(std::string_view section, const Range& range) const
{
    Index.emplace(SectionIndex{FoldedName(section), range, {}});
    for (std::size_t i = range.Header + 1; i < range.End; ++i) {
        if (const auto entry = KeyLineOf(Lines[i]))
            Index->FirstLineOfKey.try_emplace(FoldedName(entry->Key), i);
    }
}

std::optional<std::size_t> ProfileFile::FindKey(const Range& range, std::string_view key) const
{
    if (Index && Index->Lines.Header == range.Header) {
        const auto line = Index->FirstLineOfKey.find(FoldedName(key));
        if (line == Index->FirstLineOfKey.end())
            return std::nullopt;
        return line->second;
    }
    for (std::size_t i = range.Header + 1; i < range.End; ++i) {
        if (IsEntryOf(Lines[i], key))
            return i;
    }
    return std::nullopt;
}

void ProfileFile::InsertLine(std::size_t at, std::string line)
{
    Lines.insert(Lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
    Index.reset();
    Changed = true;
}

void ProfileFile::EraseLine(std::size_t at)
{
    Lines.erase(Lines.begin() + static_cast<std::ptrdiff_t>(at));
    Index.reset();
    Changed = true;
}

bool ProfileFile::HasKey(std::string_view section, std::string_view key) const
{
    const auto range = FindSection(section);
    return range && FindKey(*range, key);
}

std::string ProfileFile::ReadString(std::string_view section, std::string_view key, std::string_view defaultValue,
                                    std::size_t bufferSize) const
{
    const std::size_t room = bufferSize > 0 ? bufferSize - 1 : 0;
    const auto range = FindSection(section);
    const auto line = range ? FindKey(*range, key) : std::nullopt;
    if (!line)
        return Utf8Prefix(defaultValue, room);
    return Utf8Prefix(UnquotedValue(KeyLineOf(Lines[*line])->Value), room);
}

int ProfileFile::ReadInt(std::string_view section, std::string_view key, int defaultValue) const
{
    const auto range = FindSection(section);
    const auto line = range ? FindKey(*range, key) : std::nullopt;
    if (!line)
        return defaultValue;
    const std::string_view value = UnquotedValue(KeyLineOf(Lines[*line])->Value);
    std::size_t i = 0;
    const bool negative = i < value.size() && value[i] == '-';
    if (negative || (i < value.size() && value[i] == '+'))
        ++i;
    // An overlong number stops at the largest 32-bit value instead of overflowing.
    constexpr long long Largest = 0x7FFFFFFFLL;
    long long number = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i)
        number = std::min(number * 10 + (value[i] - '0'), Largest + 1);
    return static_cast<int>(negative ? -number : std::min(number, Largest));
}

void ProfileFile::Write(std::string_view section, std::string_view key, std::string_view value)
{
    std::string line = std::string(key) + "=" + StoredValue(OneLine(value));
    auto range = FindSection(section);
    if (!range) {
        if (!Lines.empty() && !Trim(Lines.back()).empty())
            InsertLine(Lines.size(), {});
        InsertLine(Lines.size(), "[" + std::string(section) + "]");
        InsertLine(Lines.size(), std::move(line));
        return;
    }
    if (const auto existing = FindKey(*range, key)) {
        if (Lines[*existing] != line) {
            Lines[*existing] = std::move(line);
            Changed = true;
        }
        return;
    }
    // After the section's last non-blank line, so that a blank line before the
    // next section stays where it was.
    std::size_t at = range->End;
    while (at > range->Header + 1 && Trim(Lines[at - 1]).empty())
        --at;
    InsertLine(at, std::move(line));
}

void ProfileFile::Delete(std::string_view section, std::string_view key)
{
    // A file edited by hand may hold the key twice: each line goes, or the next
    // one would take the deleted value's place when the file is read again.
    for (auto range = FindSection(section); range; range = FindSection(section)) {
        const auto line = FindKey(*range, key);
        if (!line)
            return;
        EraseLine(*line);
    }
}

std::string ProfileFile::Text() const
{
    std::string text = ByteOrderMark ? "\xEF\xBB\xBF" : "";
    for (const auto& line : Lines) {
        text += line;
        // A line read with its own CR keeps it; new lines take the file's ending.
        if (!line.empty() && line.back() == '\r')
            text += '\n';
        else
            text += LineEnd;
    }
    return text;
}

bool ProfileFile::Save()
{
    if (IsUnreadable) {
        LastError = "it cannot be read (" + ReadError + "), and saving would replace what it holds";
        return false;
    }
    if (!Changed)
        return true;
    std::error_code error;
    const auto folder = FilePath.parent_path();
    if (!folder.empty() && !std::filesystem::exists(folder, error)) {
        std::filesystem::create_directories(folder, error);
        if (error) {
            LastError = error.message();
            return false;
        }
        ::chmod(folder.c_str(), 0700);
    }
    if (!ReplaceFileAtomically(FilePath, Text(), &LastError))
        return false;
    Changed = false;
    IsMissing = false;
    return true;
}

std::filesystem::path GetWindowsDirectory()
{
    const auto nonEmpty = [](const char* value) { return value != nullptr && *value != '\0'; };
    if (const char* windir = std::getenv("ONDULOR_WINDIR"); nonEmpty(windir))
        return windir;
    // An empty or relative XDG value counts as unset, as the base directory rules say.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); nonEmpty(config) && config[0] == '/')
        return std::filesystem::path(config) / "ondulor";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(nonEmpty(home) ? home : ".") / ".config" / "ondulor";
}

std::filesystem::path ProfilePath(const std::string& fileName)
{
    const std::filesystem::path path(fileName);
    return path.has_parent_path() ? path : GetWindowsDirectory() / path;
}
