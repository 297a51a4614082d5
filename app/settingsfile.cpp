#include "app/settingsfile.h"

#include "platform/atomicfile.h"
#include "platform/display.h"
#include "platform/messagebox.h"
#include "platform/privateprofile.h"
#include "platform/utf8.h"

#include <algorithm>
#include <array>
#include <climits>
#include <string_view>

namespace {

// The value that stands for "no such key" in the two reads that need to tell.
constexpr int AbsentMarker = 7659;
constexpr char FieldSeparator = '\x1f';
// The blanks that the profile read takes off both ends of a value.
constexpr std::string_view ValueBlanks = " \t";
constexpr std::array<const char*, MarginSideCount> MarginKeys = {"LMargin", "RMargin", "TMargin", "BMargin"};
// A colour is its three bytes of red, green and blue; the top byte is 0.
constexpr COLORREF ColourBits = 0x00FFFFFF;

// A text value as a number: leading blanks, an optional sign, then decimal digits
// or "$" and hexadecimal digits, up to the end of the text. Anything else (an empty
// text, trailing characters, more than fits in 32 signed bits) is 0.
std::int32_t NumberOfText(std::string_view text)
{
    std::size_t i = text.find_first_not_of(" \t");
    if (i == std::string_view::npos)
        return 0;
    bool negative = false;
    if (text[i] == '-' || text[i] == '+')
        negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    }
    if (i == text.size())
        return 0;
    long long value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            return 0;
        value = value * base + digit;
        if (value > static_cast<long long>(INT_MAX) + 1)
            return 0;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX || value < INT_MIN)
        return 0;
    return static_cast<std::int32_t>(value);
}

std::string PersonKey(int index)
{
    return "Person" + std::to_string(index);
}

std::string ColourKey(int index, char kind)
{
    return "Colour" + std::to_string(index) + kind;
}

// A stored person: name, character 31, day number, character 31, title; or the
// older form name, colon, day number; or a name alone. A value that is not UTF-8
// comes from a file written in the Windows character set and is read as such.
PersonRecord ParsePerson(std::string_view storedValue)
{
    // A zero byte would end the name wherever it is shown as a text; it becomes a
    // blank, as SavePerson makes of the characters a value cannot hold.
    std::string text = Utf8FromAnsiFallback(storedValue);
    std::ranges::replace(text, '\0', ' ');
    const std::string_view value = text;
    PersonRecord person;
    std::string_view name = value;
    if (const auto first = value.find(FieldSeparator); first != std::string_view::npos) {
        name = value.substr(0, first);
        std::string_view rest = value.substr(first + 1);
        if (const auto second = rest.find(FieldSeparator); second != std::string_view::npos) {
            person.ChartTitle = Utf8Prefix(rest.substr(second + 1), MaxTitleLength);
            rest = rest.substr(0, second);
        }
        person.BirthDate = NumberOfText(rest);
    } else if (const auto colon = value.rfind(':'); colon != std::string_view::npos) {
        name = value.substr(0, colon);
        person.BirthDate = NumberOfText(value.substr(colon + 1));
    }
    person.Name = Utf8Prefix(name, MaxNameLength);
    // A hand-edited or missing date is brought into the calendar the chart
    // counts in, 1 January of the year 1 to 31 December 2800.
    person.BirthDate = std::clamp(person.BirthDate, DayNumber{1}, LastChartDay);
    return person;
}

bool ReadBool(const ProfileFile& file, const char* key, bool defaultValue)
{
    return file.ReadInt(SettingsSection, key, defaultValue ? 1 : 0) != 0;
}

void WriteInt(ProfileFile& file, const std::string& key, long long value)
{
    file.Write(SettingsSection, key, std::to_string(value));
}

// The Person values of file as LoadSettings reads them: the list ends at the first
// missing or empty key, after at most MaxPersons.
std::vector<std::string> StoredPeopleOf(const ProfileFile& file)
{
    std::vector<std::string> values;
    while (values.size() < static_cast<std::size_t>(MaxPersons)) {
        std::string value = file.ReadString(SettingsSection, PersonKey(static_cast<int>(values.size())), "");
        if (value.empty())
            break;
        values.push_back(std::move(value));
    }
    return values;
}

void LoadPeople(ChartSettings& settings, const ProfileFile& file)
{
    settings.StoredPeople = StoredPeopleOf(file);
    settings.PersonCount = 0;
    for (const std::string& value : settings.StoredPeople)
        settings.Persons[settings.PersonCount++] = ParsePerson(value);
    settings.StoredPersonCount = settings.PersonCount;
    const int selected = file.ReadInt(SettingsSection, "SelectedPerson", 0);
    settings.SelectedPerson = static_cast<std::int16_t>(selected < 0 || selected >= settings.PersonCount ? 0 : selected);
}

void LoadMargins(ChartSettings& settings, const ProfileFile& file)
{
    settings.MarginsSet = true;
    for (int side = LeftMargin; side <= BottomMargin; ++side) {
        const std::string text = file.ReadString(SettingsSection, MarginKeys[side], "X");
        if (!text.empty() && text.front() == 'X') {
            settings.MarginsSet = false;
            continue;
        }
        settings.Margins[side] = std::clamp(NumberOfText(text), 0, MaxMargin);
    }
    if (!settings.MarginsSet)
        settings.Margins = {};
}

} // namespace

std::string SettingsFilePath()
{
    return ProfilePath(SettingsFileName).string();
}

void LoadSettings(ChartSettings& settings, const ProfileFile& file, const ColourDisplayProbe& isColourDisplay)
{
    settings.SettingsUnreadable = file.Unreadable();
    settings.SettingsOnDisk = !file.Missing();
    settings.SettingsReadError = file.Unreadable() ? file.Error() : std::string();
    settings.PendingGroups = 0;
    settings.SaveFailureTold = false;
    const int days = file.ReadInt(SettingsSection, "DaysInView", DefaultDaysInView);
    settings.DaysInView =
        static_cast<std::int16_t>(days < FewestDaysInView || days > MostDaysInView ? DefaultDaysInView : days);
    settings.DisplayLegend = ReadBool(file, "DisplayLegend", true);
    settings.WindowState = static_cast<std::uint16_t>(file.ReadInt(SettingsSection, "WindowState", WindowNormal));

    // A stored curve style settles the screen defaults without asking the display.
    // When it is stored, the display counts as a colour one for any colour key a
    // hand-edited file lacks. The style is a 16-bit value, so a number whose low
    // 16 bits are the marker counts as absent too, as it would once saved and
    // read back.
    bool colourDisplay = true;
    const auto lineType =
        static_cast<std::uint16_t>(file.ReadInt(SettingsSection, "DisplayLineType", AbsentMarker));
    if (lineType != AbsentMarker) {
        settings.DisplayLineType = lineType;
    } else {
        const int stated = file.ReadInt(SettingsSection, "ColourDisplay", AbsentMarker);
        colourDisplay = stated != AbsentMarker ? stated == 1 : isColourDisplay();
        settings.DisplayLineType = colourDisplay ? DisplayThinSolid : DisplayBroken;
    }

    settings.CycleCount = ReadBool(file, "ShowIntuitional", true) ? CyclesWithIntuitional : CyclesWithoutIntuitional;
    LoadPeople(settings, file);
    LoadMargins(settings, file);
    settings.MarginUnits = ReadBool(file, "MarginUnits", true) ? MarginUnits::Inches : MarginUnits::Centimetres;

    // A number with bits above the three colour bytes (a negative one, say) keeps
    // only those bytes, which are all it draws with: saved in full, it would be
    // beyond signed 32 bits and read back as black.
    for (int j = 1; j <= DisplayColourCount; ++j) {
        const std::string text = file.ReadString(SettingsSection, ColourKey(j, 'D'), "");
        settings.DisplayColours[j] = text.empty() ? (colourDisplay ? DefaultColourScheme[j] : DefaultMonoScheme[j])
                                                  : static_cast<COLORREF>(NumberOfText(text)) & ColourBits;
    }
    for (int j = 1; j <= PrintColourCount; ++j) {
        const std::string text = file.ReadString(SettingsSection, ColourKey(j, 'P'), "");
        settings.PrintColours[j] =
            text.empty() ? DefaultMonoScheme[j] : static_cast<COLORREF>(NumberOfText(text)) & ColourBits;
    }

    settings.DisplayPenWidth = ReadBool(file, "ThickD", false) ? ThickPenWidth : ThinPenWidth;
    settings.DisplayResetWarning = ReadBool(file, "DisplayResetWarning", true);
    settings.PrintPenWidth = ReadBool(file, "ThickP", false) ? ThickPenWidth : ThinPenWidth;
    settings.PrintResetWarning = ReadBool(file, "PrintResetWarning", true);
    settings.PrintLineType = static_cast<std::uint16_t>(file.ReadInt(SettingsSection, "PrintLineType", PrintBroken));
    settings.PrintSize = static_cast<std::uint16_t>(file.ReadInt(SettingsSection, "PrintSize", PrintFullPage));
    settings.PrintOption =
        static_cast<std::uint16_t>(file.ReadInt(SettingsSection, "PrintOption", PrintChartAndInterpretation));
}

namespace {

// Character 31 separates the fields and a value is one line, so neither can be
// stored; and a value read back loses the blanks at its ends, which are the
// name's first and the title's last. The record changes, so that it holds what
// the file will give back.
void MakeStorable(PersonRecord& person)
{
    for (std::string* text : {&person.Name, &person.ChartTitle}) {
        for (char& c : *text) {
            if (c == FieldSeparator || c == '\r' || c == '\n' || c == '\0')
                c = ' ';
        }
    }
    person.Name.erase(0, person.Name.find_first_not_of(ValueBlanks));
    person.ChartTitle.erase(person.ChartTitle.find_last_not_of(ValueBlanks) + 1);
}

std::string StoredValue(const PersonRecord& person)
{
    return person.Name + FieldSeparator + std::to_string(person.BirthDate) + FieldSeparator + person.ChartTitle;
}

// A person as the file gives it back, in the one form that two lists compare in:
// a value in an older form or in the Windows character set reads as the same
// person as the value SavePerson would write for them.
std::string ComparableValue(PersonRecord person)
{
    MakeStorable(person);
    return StoredValue(person);
}

} // namespace

void SavePerson(int index, ChartSettings& settings, ProfileFile& file)
{
    PersonRecord& person = settings.Persons[index];
    MakeStorable(person);
    file.Write(SettingsSection, PersonKey(index), StoredValue(person));
}

namespace {

// Puts the keys of every group in groups into file.
void WriteGroups(SettingsGroups groups, ChartSettings& settings, ProfileFile& file)
{
    if (groups & GroupPeople) {
        for (int n = 0; n < settings.PersonCount; ++n)
            SavePerson(n, settings, file);
        for (int n = settings.PersonCount; n < settings.StoredPersonCount; ++n)
            file.Delete(SettingsSection, PersonKey(n));
    }
    if (groups & GroupSelectedPerson)
        WriteInt(file, "SelectedPerson", settings.SelectedPerson);
    if (groups & GroupDaysInView)
        WriteInt(file, "DaysInView", settings.DaysInView);
    if (groups & GroupWindowState)
        WriteInt(file, "WindowState", settings.WindowState);
    if (groups & GroupDisplayLegend)
        WriteInt(file, "DisplayLegend", settings.DisplayLegend ? 1 : 0);
    if (groups & GroupShowIntuitional)
        WriteInt(file, "ShowIntuitional", settings.CycleCount - CyclesWithoutIntuitional);
    if (groups & (GroupMargins | GroupDeleteMargins)) {
        for (int side = LeftMargin; side <= BottomMargin; ++side) {
            if (groups & GroupMargins)
                WriteInt(file, MarginKeys[side], settings.Margins[side]);
            else
                file.Delete(SettingsSection, MarginKeys[side]);
        }
    }
    if (groups & GroupMarginUnits)
        WriteInt(file, "MarginUnits", settings.MarginUnits == MarginUnits::Inches ? 1 : 0);
    if (groups & GroupDisplayColours) {
        for (int j = 1; j <= DisplayColourCount; ++j)
            WriteInt(file, ColourKey(j, 'D'), settings.DisplayColours[j]);
        WriteInt(file, "DisplayLineType", settings.DisplayLineType);
        WriteInt(file, "ThickD", settings.DisplayPenWidth == ThickPenWidth ? 1 : 0);
    }
    if (groups & GroupPrintColours) {
        for (int j = 1; j <= PrintColourCount; ++j)
            WriteInt(file, ColourKey(j, 'P'), settings.PrintColours[j]);
    }
    if (groups & GroupResetWarnings) {
        WriteInt(file, "DisplayResetWarning", settings.DisplayResetWarning ? 1 : 0);
        WriteInt(file, "PrintResetWarning", settings.PrintResetWarning ? 1 : 0);
    }
    if (groups & GroupPrintSettings) {
        WriteInt(file, "PrintSize", settings.PrintSize);
        WriteInt(file, "PrintOption", settings.PrintOption);
        WriteInt(file, "PrintLineType", settings.PrintLineType);
        WriteInt(file, "ThickP", settings.PrintPenWidth == ThickPenWidth ? 1 : 0);
    }
}

// Tells the user, once in a run, that their settings could not be saved.
void TellSaveFailure(ChartSettings& settings, const ProfileFile& file, const std::string& reason)
{
    if (settings.SaveFailureTold)
        return;
    settings.SaveFailureTold = true;
    MessageBeep(MB_ICONEXCLAMATION);
    MessageBox(nullptr,
               "Your settings could not be saved to \"" + file.Path().string() + "\": " + reason +
                   ".\n\nOndulor keeps your changes while it runs and tries to save them again with the next change.",
               SettingsErrorCaption, MB_OK | MB_ICONEXCLAMATION);
}

// The people of the file merged with this run's own changes to the list since
// it last read or wrote it: the file's list, without the people this run
// removed, with the people it added after them. An edit is a removal and an
// addition, so where both changed one person, both versions stay. What does not
// fit into MaxPersons is left out and returned, by name.
std::vector<std::string> MergePeople(ChartSettings& settings, const std::vector<std::string>& onDisk)
{
    std::vector<std::string> base;
    for (const std::string& value : settings.StoredPeople)
        base.push_back(ComparableValue(ParsePerson(value)));
    std::vector<PersonRecord> merged;
    std::vector<std::string> mergedValues;
    for (const std::string& value : onDisk) {
        merged.push_back(ParsePerson(value));
        mergedValues.push_back(ComparableValue(merged.back()));
    }
    std::vector<PersonRecord> added;
    for (int n = 0; n < settings.PersonCount; ++n) {
        const std::string value = ComparableValue(settings.Persons[n]);
        if (const auto known = std::ranges::find(base, value); known != base.end())
            base.erase(known); // kept from the last read or write
        else
            added.push_back(settings.Persons[n]);
    }
    // What is left of base is what this run removed.
    for (const std::string& removed : base) {
        if (const auto at = std::ranges::find(mergedValues, removed); at != mergedValues.end()) {
            merged.erase(merged.begin() + (at - mergedValues.begin()));
            mergedValues.erase(at);
        }
    }
    for (const PersonRecord& person : added) {
        // The other copy may have added the very same person.
        if (std::ranges::find(mergedValues, ComparableValue(person)) == mergedValues.end()) {
            merged.push_back(person);
            mergedValues.push_back(ComparableValue(person));
        }
    }

    const std::string selected =
        settings.PersonCount > 0 ? ComparableValue(settings.Persons[settings.SelectedPerson]) : std::string();
    std::vector<std::string> left;
    for (std::size_t n = MaxPersons; n < merged.size(); ++n)
        left.push_back(merged[n].Name);
    if (merged.size() > static_cast<std::size_t>(MaxPersons))
        merged.resize(MaxPersons);
    settings.PersonCount = static_cast<std::int16_t>(merged.size());
    for (std::size_t n = 0; n < settings.Persons.size(); ++n)
        settings.Persons[n] = n < merged.size() ? merged[n] : PersonRecord{};
    const auto at = std::ranges::find(mergedValues.begin(), mergedValues.begin() + settings.PersonCount, selected);
    settings.SelectedPerson = static_cast<std::int16_t>(at == mergedValues.begin() + settings.PersonCount
                                                            ? 0
                                                            : at - mergedValues.begin());
    // The keys to delete beyond the new end are the file's.
    settings.StoredPersonCount = static_cast<std::int16_t>(onDisk.size());
    return left;
}

// Tells the user that people they added did not fit beside those another copy
// of the program saved meanwhile.
void TellPeopleLeftOut(const std::vector<std::string>& names)
{
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : ", ") + name;
    MessageBeep(MB_ICONEXCLAMATION);
    MessageBox(nullptr,
               "The names database holds at most " + std::to_string(MaxPersons) +
                   " people, and another copy of Ondulor added people to it meanwhile. These people could not be "
                   "kept: " + list + ".\n\nRemove people you no longer need, then add them again.",
               SettingsErrorCaption, MB_OK | MB_ICONEXCLAMATION);
}

// Writes groups, whatever an earlier failed save left unwritten and the entry of
// singlePerson (-1 for none), and saves file, which the caller has read under
// the file's replacement lock.
bool Commit(SettingsGroups groups, int singlePerson, ChartSettings& settings, ProfileFile& file)
{
    // A file that could not be read at start-up is never replaced; the user has
    // been told so.
    if (settings.SettingsUnreadable)
        return false;
    groups |= settings.PendingGroups;
    if (singlePerson >= 0 && (groups & GroupPeople))
        singlePerson = -1; // the whole list is written anyway
    std::vector<std::string> leftOut;
    if (settings.SettingsOnDisk && file.Missing()) {
        // A file that vanished holds nobody's changes: all that this run holds
        // is written again.
        groups = settings.MarginsSet ? EverySettingsGroup
                                     : static_cast<SettingsGroups>((EverySettingsGroup & ~GroupMargins) | GroupDeleteMargins);
        singlePerson = -1;
        settings.StoredPersonCount = 0;
    } else if (((groups & GroupPeople) != 0 || singlePerson >= 0) && !file.Unreadable()) {
        // Person keys are written by index: over a list that someone else
        // (another copy of the program, an editor) changed since this run read
        // it, they would drop that one's additions and bring back whom it
        // removed. The two lists are merged instead, and the merge is shown.
        if (const std::vector<std::string> onDisk = StoredPeopleOf(file); onDisk != settings.StoredPeople) {
            leftOut = MergePeople(settings, onDisk);
            groups |= GroupPeople | GroupSelectedPerson;
            singlePerson = -1;
        }
    }
    WriteGroups(groups, settings, file);
    if (singlePerson >= 0)
        SavePerson(singlePerson, settings, file);
    if (!file.Save()) {
        settings.PendingGroups = groups | (singlePerson >= 0 ? GroupPeople : 0);
        TellSaveFailure(settings, file, file.Error());
        return false;
    }
    settings.PendingGroups = 0;
    settings.SettingsOnDisk = true;
    // Only a save that reached the disk changes what the file holds: after a failed
    // one the next save must still delete the keys beyond the new end.
    if (groups & GroupPeople)
        settings.StoredPersonCount = settings.PersonCount;
    if ((groups & GroupPeople) != 0 || singlePerson >= 0)
        settings.StoredPeople = StoredPeopleOf(file);
    if (!leftOut.empty())
        TellPeopleLeftOut(leftOut);
    return true;
}

// Reads Ondulor.ini afresh and commits to it, the read, the comparison and the
// replacement one step against every other copy of the program.
bool CommitToSettingsFile(SettingsGroups groups, int singlePerson, ChartSettings& settings)
{
    if (settings.SettingsUnreadable)
        return false;
    const ReplacementLock lock(SettingsFilePath());
    auto file = ProfileFile::Load(SettingsFilePath());
    if (!lock.Held()) {
        settings.PendingGroups |= groups | (singlePerson >= 0 ? GroupPeople : 0);
        TellSaveFailure(settings, file, lock.Error());
        return false;
    }
    return Commit(groups, singlePerson, settings, file);
}

} // namespace

bool SavePerson(int index, ChartSettings& settings)
{
    return CommitToSettingsFile(0, index, settings);
}

bool SaveSettings(SettingsGroups groups, ChartSettings& settings, ProfileFile& file)
{
    return Commit(groups, -1, settings, file);
}

bool SaveSettings(SettingsGroups groups, ChartSettings& settings)
{
    return CommitToSettingsFile(groups, -1, settings);
}

void TellUnreadableSettings(const ChartSettings& settings, QWidget* owner)
{
    if (!settings.SettingsUnreadable)
        return;
    MessageBeep(MB_ICONEXCLAMATION);
    MessageBox(owner,
               "Your settings could not be read from \"" + SettingsFilePath() + "\": " + settings.SettingsReadError +
                   ".\n\nOndulor starts with the default settings and saves nothing over that file while it runs.",
               SettingsErrorCaption, MB_OK | MB_ICONEXCLAMATION);
}

void UpdateCurveStyles(ChartSettings& settings)
{
    for (int k = 1; k <= CycleTotal; ++k)
        settings.CurvePenStyles[k] = static_cast<std::uint16_t>(settings.DisplayLineType == DisplayBroken ? k - 1 : 0);
}

bool DetectColourDisplay()
{
    // A screen of 4 bits or more shows colours; 1 bit is monochrome, and without a
    // screen there is nothing to show colours on.
    return ScreenColourDepth() >= 4;
}
