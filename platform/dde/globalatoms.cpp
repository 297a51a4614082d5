/*
 * Keeps one process-wide map from atom number to name and reference count; adding searches it by
 * name, while deleting and lookup go by number.
 */
#include "platform/dde/globalatoms.h"

#include "platform/nocase.h"

#include <map>

namespace {

struct Atom {
    std::string Name;
    int References = 0;
};

constexpr std::uint16_t FirstAtom = 0xC000;

std::map<std::uint16_t, Atom>& Table()
{
    // Made on first use, so it is ready even for calls from static initialisers.
    static std::map<std::uint16_t, Atom> table;
    return table;
}

} // namespace

std::uint16_t GlobalAddAtom(std::string_view name)
{
    if (name.empty() || name.size() > MaxAtomName)
        return 0;
    auto& table = Table();
    for (auto& [atom, entry] : table) {
        if (EqualNoCase(entry.Name, name)) {
            ++entry.References;
            return atom;
        }
    }
    // The counter is wider than an atom so that it can pass 0xFFFF and end the loop. The lowest
    // free number wins, so a deleted atom's number is given out again.
    for (std::uint32_t candidate = FirstAtom; candidate <= 0xFFFF; ++candidate) {
        const auto atom = static_cast<std::uint16_t>(candidate);
        if (!table.contains(atom)) {
            table[atom] = Atom{std::string(name), 1};
            return atom;
        }
    }
    return 0;
}

std::uint16_t GlobalDeleteAtom(std::uint16_t atom)
{
    auto& table = Table();
    const auto found = table.find(atom);
    if (found == table.end())
        return atom;
    if (--found->second.References == 0)
        table.erase(found);
    return 0;
}

std::string GlobalGetAtomName(std::uint16_t atom)
{
    const auto& table = Table();
    const auto found = table.find(atom);
    return found == table.end() ? std::string() : found->second.Name;
}

std::size_t GlobalAtomCount()
{
    return Table().size();
}
