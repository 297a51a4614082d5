#pragma once

// The topics of the help file by context number. Every help request of the
// program names one of these.

#include <cstdint>

inline constexpr std::int32_t MainHelpContext = 10;
inline constexpr std::int32_t PeopleHelpContext = 100;
inline constexpr std::int32_t ViewHelpContext = 200;
inline constexpr std::int32_t InterpretationHelpContext = 300;
inline constexpr std::int32_t PrintHelpContext = 400;
inline constexpr std::int32_t PrintingHelpContext = 500;
inline constexpr std::int32_t LegendHelpContext = 700;
inline constexpr std::int32_t FirstStartHelpContext = 800;
