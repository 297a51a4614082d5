#pragma once

// Text limits counted in characters. Texts are kept as UTF-8; a limit of 32
// characters must never cut a character in half, whatever the user typed.

#include <cstddef>
#include <string>
#include <string_view>

// The first maxChars characters of text. A byte that does not start a valid
// sequence counts as one character, so any byte string is cut safely.
std::string Utf8Prefix(std::string_view text, std::size_t maxChars);

// The number of characters in text, counted the same way.
std::size_t Utf8Length(std::string_view text);
