#pragma once
// The command strings of Program Manager's DDE interface, read safely: a string
// is one or more commands "[Name(argument,...)]", an argument either in double
// quotes (which may hold commas, brackets and blanks) or bare up to the next comma
// or closing bracket, with blanks around arguments ignored. The text comes from
// another program, so anything malformed is refused whole: unbalanced brackets or
// quotes, control characters, a missing argument list, text between commands, a
// name of anything but letters, or a string longer than MaxCommandText.
//
// It only reads; what a command means is the Program Manager stand-in's affair.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t MaxCommandText = 4096;

struct ProgManCommand {
    std::string Name;
    std::vector<std::string> Arguments;
    friend bool operator==(const ProgManCommand&, const ProgManCommand&) = default;
};

// The commands of text, or nullopt when it is malformed.
std::optional<std::vector<ProgManCommand>> ParseProgManCommands(std::string_view text);
