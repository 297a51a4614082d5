#pragma once

// Ondulor.ini: everything the program remembers between runs, in the section
// "Ondulor" of a private profile file in the Windows directory.
//
// LoadSettings reads every key once at start-up, with a default and a range rule
// for each, and never writes. SaveSettings writes the groups of keys named in a
// mask, as soon as a window or dialog commits a change; all keys of one save are
// written in one atomic replacement of the file, so a save is never half done.
// There is no save at exit.
//
// Nothing the user has is lost to the file: a file that is there but cannot be
// read gives the defaults and is never saved over in that run; a save that fails
// is told once a run, with the file and the reason, and its groups are written
// again with the next save; a save of the people over a list that someone else
// (another copy) changed since this run read it merges the two lists, as one
// step against every other copy; and a file deleted while the program runs is
// written again whole with the next save.

#include "app/chartsettings.h"

#include <cstdint>
#include <functional>
#include <string>

class ProfileFile;
class QWidget;

inline constexpr const char* SettingsSection = "Ondulor";
inline constexpr const char* SettingsFileName = "Ondulor.ini";
inline constexpr const char* SettingsErrorCaption = "Ondulor: Settings Error";

// The SettingsGroups mask: one bit per group of keys.
using SettingsGroups = std::uint16_t;
inline constexpr SettingsGroups GroupPeople = 0x0001;
inline constexpr SettingsGroups GroupSelectedPerson = 0x0002;
inline constexpr SettingsGroups GroupDaysInView = 0x0004;
inline constexpr SettingsGroups GroupWindowState = 0x0008;
inline constexpr SettingsGroups GroupDisplayLegend = 0x0010;
inline constexpr SettingsGroups GroupShowIntuitional = 0x0040;
inline constexpr SettingsGroups GroupMargins = 0x0080;
inline constexpr SettingsGroups GroupMarginUnits = 0x0100;
inline constexpr SettingsGroups GroupDeleteMargins = 0x0200; // ignored together with GroupMargins
inline constexpr SettingsGroups GroupDisplayColours = 0x0400;
inline constexpr SettingsGroups GroupPrintSettings = 0x0800;
inline constexpr SettingsGroups GroupPrintColours = 0x1000;
inline constexpr SettingsGroups GroupResetWarnings = 0x2000;
// Every key the file holds, the margins written.
inline constexpr SettingsGroups EverySettingsGroup = GroupPeople | GroupSelectedPerson | GroupDaysInView | GroupWindowState |
                                             GroupDisplayLegend | GroupShowIntuitional | GroupMargins |
                                             GroupMarginUnits | GroupDisplayColours | GroupPrintSettings |
                                             GroupPrintColours | GroupResetWarnings;

// Answers whether the screen shows colours; asked only when the file holds no
// screen curve style and no ColourDisplay key.
using ColourDisplayProbe = std::function<bool()>;

// The full path of Ondulor.ini.
std::string SettingsFilePath();

// Fills every persisted field of settings from file.
void LoadSettings(ChartSettings& settings, const ProfileFile& file, const ColourDisplayProbe& isColourDisplay);

// Writes the keys of every group in groups, and of the groups an earlier failed
// save left, into file and saves it. False when the file could not be written; it
// is then unchanged on the disk, the groups wait for the next save and the user
// has been told (once a run). False without a word when the file could not be
// read at start-up. When the people are written and the file's list is not the
// one this run last read or wrote, the two are merged (the file's people with
// this run's additions, edits and removals), settings then holds the merged list,
// and people that do not fit are told by name.
bool SaveSettings(SettingsGroups groups, ChartSettings& settings, ProfileFile& file);
// The same on Ondulor.ini, read afresh under its replacement lock, so that no
// other copy's save comes between the read and the replacement. A lock that
// stays held by another process is a failed save.
bool SaveSettings(SettingsGroups groups, ChartSettings& settings);

// Puts the entry of person index into file (not saved yet). Character 31 separates
// the fields and a value is one line, so any character 31 or line break in the
// name or title becomes a blank; blanks before the name and after the title,
// which the file would not give back, are dropped. The record changes too.
void SavePerson(int index, ChartSettings& settings, ProfileFile& file);
// The same, saved to Ondulor.ini at once.
bool SavePerson(int index, ChartSettings& settings);

// Tells the user, owned by owner, that the settings file could not be read and
// will not be saved over; nothing when it was read.
void TellUnreadableSettings(const ChartSettings& settings, QWidget* owner);

// CurvePenStyles from DisplayLineType: solid, dash, dot and dash-dot for the broken
// style, four solid curves otherwise.
void UpdateCurveStyles(ChartSettings& settings);

// Whether the screen shows colours, judged by its colour depth.
bool DetectColourDisplay();
