/*
 * Parses command strings in one pass from left to right. ParseProgManCommands first checks length
 * and characters, then drives a Reader whose position only moves forward, and the first mismatch
 * discards the commands gathered so far.
 */
#include "platform/dde/progmancommand.h"

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Views the caller's text without copying it, so that text must outlive the reader; names and
// arguments are returned as copies.
class Reader {
public:
    explicit Reader(std::string_view text)
        : Text(text)
    {
    }

    bool AtEnd() const { return Pos >= Text.size(); }
    char Peek() const { return AtEnd() ? '\0' : Text[Pos]; }
    void SkipBlanks()
    {
        while (!AtEnd() && IsBlank(Text[Pos]))
            ++Pos;
    }
    bool Take(char c)
    {
        // Peek gives a zero character at the end, so AtEnd is tested too, lest Take('\0') match
        // there and step past the text.
        if (Peek() != c || AtEnd())
            return false;
        ++Pos;
        return true;
    }

    std::optional<std::string> Name()
    {
        const std::size_t start = Pos;
        while (!AtEnd() && IsLetter(Text[Pos]))
            ++Pos;
        if (Pos == start)
            return std::nullopt;
        return std::string(Text.substr(start, Pos - start));
    }

    // One argument, blanks around it removed; a quoted one keeps its inner blanks.
    std::optional<std::string> Argument()
    {
        SkipBlanks();
        std::string value;
        if (Take('"')) {
            // There is no escape for a quote: the next one closes the argument. Anything but
            // blanks after it fails the caller's test for a comma or bracket.
            const std::size_t close = Text.find('"', Pos);
            if (close == std::string_view::npos)
                return std::nullopt;
            value = std::string(Text.substr(Pos, close - Pos));
            Pos = close + 1;
            SkipBlanks();
            return value;
        }
        // Running out of text also ends a bare argument; the caller then refuses it, finding
        // neither comma nor bracket.
        while (!AtEnd() && Text[Pos] != ',' && Text[Pos] != ')') {
            const char c = Text[Pos];
            if (c == '"' || c == '(' || c == '[' || c == ']')
                return std::nullopt;
            value += c;
            ++Pos;
        }
        while (!value.empty() && IsBlank(value.back()))
            value.pop_back();
        return value;
    }

private:
    std::string_view Text;
    std::size_t Pos = 0;
};

} // namespace

std::optional<std::vector<ProgManCommand>> ParseProgManCommands(std::string_view text)
{
    if (text.empty() || text.size() > MaxCommandText)
        return std::nullopt;
    // Without the cast, bytes from 0x80 up would be negative where char is signed and be refused
    // as control characters.
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
            return std::nullopt;

    Reader reader(text);
    std::vector<ProgManCommand> commands;
    reader.SkipBlanks();
    while (!reader.AtEnd()) {
        if (!reader.Take('['))
            return std::nullopt;
        reader.SkipBlanks();
        ProgManCommand command;
        const auto name = reader.Name();
        if (!name)
            return std::nullopt;
        command.Name = *name;
        reader.SkipBlanks();
        if (!reader.Take('('))
            return std::nullopt;
        reader.SkipBlanks();
        // "()" gives no arguments, whereas "(a,)" gives two, "a" and an empty one, because
        // Argument accepts empty text.
        if (!reader.Take(')')) {
            for (;;) {
                const auto argument = reader.Argument();
                if (!argument)
                    return std::nullopt;
                command.Arguments.push_back(*argument);
                if (reader.Take(','))
                    continue;
                if (reader.Take(')'))
                    break;
                return std::nullopt;
            }
        }
        reader.SkipBlanks();
        if (!reader.Take(']'))
            return std::nullopt;
        commands.push_back(std::move(command));
        reader.SkipBlanks();
    }
    // Text of blanks alone gets here without a command and is refused like empty text.
    if (commands.empty())
        return std::nullopt;
    return commands;
}
