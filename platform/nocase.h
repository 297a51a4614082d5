#pragma once

// Names compared without regard to case: profile sections and keys, atoms, DDE
// services and commands. Only the ASCII letters fold; any other byte must match
// exactly.

#include <cstddef>
#include <string_view>

inline bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}
