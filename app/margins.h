#pragma once

// What a print margin is: a signed 32-bit count of 1/25400 of its unit, which is
// an inch or a centimetre as MarginUnits says, so that hundredths of either unit
// are exact (254 counts each). A margin lies from 0 to 100 units. The four
// margins are kept in the order left, right, top, bottom.
//
// The settings keep the margins and their unit; the print dialog edits them and
// the print job turns them into pixels. The arithmetic on them is
// printing/printmargins.h's.

#include <array>
#include <cstdint>
#include <string_view>

// One unit (inch or centimetre) and one hundredth of it, in margin counts.
inline constexpr std::int32_t MarginUnit = 25400;
inline constexpr std::int32_t MarginHundredth = 254;
inline constexpr std::int32_t MaxMargin = 100 * MarginUnit;

enum class MarginUnits { Centimetres, Inches };

enum MarginSide { LeftMargin = 0, RightMargin = 1, TopMargin = 2, BottomMargin = 3 };
inline constexpr int MarginSideCount = 4;

// The names of the four margins in messages, in the order of MarginSide.
inline constexpr std::array<std::string_view, MarginSideCount> MarginNames = {"Left", "Right", "Top", "Bottom"};
