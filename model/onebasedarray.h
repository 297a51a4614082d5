#pragma once

// A fixed table whose entries are numbered from 1, as the program's own tables
// are: the colours of a scheme (Colour1D is the first), the cycles (1 is
// Physical), the months. It holds exactly Count entries, so there is no unused
// entry 0 to step over, and it is indexed by the entry's number or, when the
// entries have names, by Slot, an enumeration whose values are those numbers.
//
// It does not check an index: as with std::array, reading outside 1..Count is
// the caller's fault.
//
// OneBasedArray<COLORREF, 9, DisplayColour> colours{...};
// colours[DisplayColour::Background] and colours[5] are the fifth entry.

#include <array>
#include <cstddef>
#include <span>
#include <type_traits>

template <typename T, int Count, typename Slot = int>
struct OneBasedArray {
    static_assert(Count > 0);

    using value_type = T;
    using iterator = typename std::array<T, Count>::iterator;
    using const_iterator = typename std::array<T, Count>::const_iterator;

    // The entries in number order, the first at [0]. Public so that a table can
    // be written as a braced list of its entries.
    std::array<T, Count> Entries{};

    static constexpr int First = 1;
    static constexpr int Last = Count;
    static constexpr int size() { return Count; }

    constexpr T& operator[](int number) { return Entries[static_cast<std::size_t>(number - First)]; }
    constexpr const T& operator[](int number) const { return Entries[static_cast<std::size_t>(number - First)]; }

    constexpr T& operator[](Slot slot)
        requires std::is_enum_v<Slot>
    {
        return (*this)[static_cast<int>(slot)];
    }
    constexpr const T& operator[](Slot slot) const
        requires std::is_enum_v<Slot>
    {
        return (*this)[static_cast<int>(slot)];
    }

    constexpr void fill(const T& value) { Entries.fill(value); }

    constexpr auto begin() { return Entries.begin(); }
    constexpr auto end() { return Entries.end(); }
    constexpr auto begin() const { return Entries.begin(); }
    constexpr auto end() const { return Entries.end(); }

    // The entries in number order, as a run of Count values.
    constexpr std::span<const T, Count> Values() const { return Entries; }

    friend constexpr bool operator==(const OneBasedArray&, const OneBasedArray&) = default;
};
