#pragma once

// The one record of shared state of the charting program: the names database, the
// view and print options, the colours, the wave table, the interpretation message
// index and the help file paths. Every window and dialog reads and changes the one
// instance, TheSettings(), directly; the open windows are held by their owners,
// not here.
//
// It is a plain record: the rules for its fields live with the code that owns
// them (the settings file, the main window, the dialogs, printing).

#include "app/colourdefaults.h"
#include "app/helpcontexts.h"
#include "app/margins.h"
#include "model/calendar.h"
#include "model/cycles.h"
#include "model/wavetable.h"
#include "platform/brush.h"
#include "platform/colorref.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int MaxPersons = 50;
inline constexpr std::size_t MaxNameLength = 32;   // characters
inline constexpr std::size_t MaxTitleLength = 40;  // characters

struct PersonRecord {
    std::string Name;        // at most MaxNameLength characters
    DayNumber BirthDate = 0;
    std::string ChartTitle;  // at most MaxTitleLength characters; empty for the default title

    friend bool operator==(const PersonRecord&, const PersonRecord&) = default;
};

// One entry of the interpretation message file's index.
struct MessageIndexEntry {
    std::uint16_t Offset = 65535; // NoMessage until the index is read
    std::uint16_t Length = 0;
};
inline constexpr std::uint16_t NoMessage = 65535;
inline constexpr int MessageIndexSize = 256;

// The ids of the radio buttons of the print and view dialogs, which are also the
// stored values of the options: the dialog templates, the dialogs and the
// settings file all name them from here.
inline constexpr std::uint16_t PrintChartOnly = 102;
inline constexpr std::uint16_t PrintInterpretationOnly = 103;
inline constexpr std::uint16_t PrintChartAndInterpretation = 104;
inline constexpr std::uint16_t PrintFullPage = 106;
inline constexpr std::uint16_t PrintHalfPage = 107;
inline constexpr std::uint16_t PrintQuarterPage = 108;
inline constexpr std::uint16_t PrintThinSolid = 110;
inline constexpr std::uint16_t PrintThickSolid = 131;
inline constexpr std::uint16_t PrintBroken = 132;
inline constexpr std::uint16_t DisplayThinSolid = 113;
inline constexpr std::uint16_t DisplayThickSolid = 114;
inline constexpr std::uint16_t DisplayBroken = 115;

// Window states as WindowState keeps them.
inline constexpr std::uint16_t WindowNormal = 0;
inline constexpr std::uint16_t WindowMinimized = 1;
inline constexpr std::uint16_t WindowMaximized = 2;

// The number of days across the chart: its limits, and the number a first run
// shows.
inline constexpr std::int16_t FewestDaysInView = 7;
inline constexpr std::int16_t MostDaysInView = 90;
inline constexpr std::int16_t DefaultDaysInView = 31;

// The widths of the curves: thin, and thick for the thick solid style.
inline constexpr std::int16_t ThinPenWidth = 1;
inline constexpr std::int16_t ThickPenWidth = 2;

// The number of curves drawn: the three cycles, and the Intuitional one when it
// is shown.
inline constexpr std::int16_t CyclesWithoutIntuitional = 3;
inline constexpr std::int16_t CyclesWithIntuitional = CycleTotal;

struct ChartSettings {
    Brush BackgroundBrush = CreateSolidBrush(DefaultColourScheme[DisplayColour::Background]);
    WaveTableArray WaveTable{};
    std::array<MessageIndexEntry, MessageIndexSize> MessageIndex{};
    bool MessageIndexLoaded = false;
    bool PrintCancelled = false;
    DisplayColourScheme DisplayColours = DefaultColourScheme;
    PrintColourScheme PrintColours = DefaultMonoScheme;
    CycleTable<std::uint16_t> CurvePenStyles{};
    std::uint16_t WindowState = WindowNormal;
    std::int16_t CycleCount = CyclesWithIntuitional;
    std::int16_t DisplayPenWidth = ThinPenWidth;
    std::int16_t PrintPenWidth = ThinPenWidth;
    std::uint16_t DisplayLineType = DisplayThinSolid;
    std::uint16_t PrintLineType = PrintBroken;
    bool DisplayResetWarning = true;
    bool PrintResetWarning = true;
    std::int16_t DaysInView = DefaultDaysInView;
    bool DisplayLegend = true;
    bool ShuttingDown = false;
    bool LegendNeedsPlacing = false;

    // The names database.
    std::int16_t PersonCount = 0;
    std::int16_t SelectedPerson = 0;
    std::int16_t StoredPersonCount = 0;
    std::array<PersonRecord, MaxPersons> Persons{};

    // The settings file as this run knows it (the settings file's own rules).
    bool SettingsUnreadable = false;     // it was there and could not be read: never saved over
    bool SettingsOnDisk = false;         // it was there when last read or written
    std::string SettingsReadError;       // why, in words
    std::uint16_t PendingGroups = 0;     // SettingsGroups whose last save failed, written with the next
    bool SaveFailureTold = false;        // the user has heard of a failed save in this run
    std::vector<std::string> StoredPeople; // the Person values the file held when last read or written

    std::uint16_t TimerId = 0;
    std::uint16_t PrintOption = PrintChartAndInterpretation;
    std::uint16_t PrintSize = PrintFullPage;
    // The printer driver's setup block chosen for this run; empty when none.
    std::vector<std::uint8_t> PrinterSetupData;
    std::array<std::int32_t, MarginSideCount> Margins{}; // indexed by MarginSide
    ::MarginUnits MarginUnits = ::MarginUnits::Inches;
    bool MarginsSet = false;
    bool HelpUsed = false;
    std::int32_t HelpContext = MainHelpContext;
    std::string HelpFilePath;
    std::string MessageFilePath;
};

// The one instance for the whole run.
ChartSettings& TheSettings();
