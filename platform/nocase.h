#pragma once

// Names compared without regard to case: profile sections and keys, atoms, DDE
// services and commands. Only the ASCII letters fold; any other byte must match
// exactly.

#include <cstddef>
#include <string>
#include <string_view>

inline char FoldedLetter(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

inline bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldedLetter(a[i]) != FoldedLetter(b[i]))
            return false;
    }
    return true;
}

// The name as EqualNoCase sees it: two names are equal without regard to case
// exactly when their folded forms are equal.
inline std::string FoldedName(std::string_view name)
{
    std::string folded(name);
    for (char& c : folded)
        c = FoldedLetter(c);
    return folded;
}
