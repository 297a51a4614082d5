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

// True when text is well-formed UTF-8: no broken or overlong sequence, no
// surrogate, nothing beyond U+10FFFF.
bool IsValidUtf8(std::string_view text);

// Appends to out, as UTF-8, the character that byte stands for in the Windows
// character set (Windows-1252); a byte that set leaves undefined becomes U+FFFD.
void AppendAnsiCharacter(std::string& out, unsigned char byte);

// Text as valid UTF-8: the text itself when it is, else the text read as the
// Windows character set that older files of the program were written in, each
// byte one character, as AppendAnsiCharacter reads it.
std::string Utf8FromAnsiFallback(std::string_view text);
