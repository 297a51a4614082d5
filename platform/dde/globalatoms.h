#pragma once
// The global atom table: short texts stood for by 16-bit numbers, so that a name
// fits into one word of a message. Names compare without regard to case; each
// GlobalAddAtom of a name counts, and the atom goes when as many GlobalDeleteAtom
// calls have been made. Atoms run from 0xC000 up; 0 means none.
#include <cstdint>
#include <string>
#include <string_view>

// The longest name an atom holds.
inline constexpr std::size_t MaxAtomName = 255;

// The atom of name, made or counted once more; 0 for an empty or too long name
// or a full table.
std::uint16_t GlobalAddAtom(std::string_view name);
// Counts the atom down and removes it at zero; gives 0 on success, the atom when
// there is no such atom.
std::uint16_t GlobalDeleteAtom(std::uint16_t atom);
// The name of the atom, or empty when there is none.
std::string GlobalGetAtomName(std::uint16_t atom);
// How many atoms exist, so tests can see that a conversation left none behind.
std::size_t GlobalAtomCount();
