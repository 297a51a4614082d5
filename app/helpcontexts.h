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
// Not a topic of the help file: the Help button's right click asks for the help
// engine's own help on using help.
inline constexpr std::int32_t HelpOnHelpContext = 600;
inline constexpr std::int32_t LegendHelpContext = 700;
inline constexpr std::int32_t FirstStartHelpContext = 800;
// Copying the chart to the clipboard, and exporting the critical days to a
// calendar file: the two items of the control menu before About.
inline constexpr std::int32_t CopyChartHelpContext = 900;
inline constexpr std::int32_t CriticalDaysHelpContext = 1000;
