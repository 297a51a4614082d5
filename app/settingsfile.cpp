#include "app/settingsfile.h"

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

void SavePerson(int index, ChartSettings& settings, ProfileFile& file)
{
    // Character 31 separates the fields and a value is one line, so neither can
    // be stored; and a value read back loses the blanks at its ends, which are
    // the name's first and the title's last. The record changes too, so that it
    // holds what the file will give back.
    PersonRecord& person = settings.Persons[index];
    for (std::string* text : {&person.Name, &person.ChartTitle}) {
        for (char& c : *text) {
            if (c == FieldSeparator || c == '\r' || c == '\n' || c == '\0')
                c = ' ';
        }
    }
    person.Name.erase(0, person.Name.find_first_not_of(ValueBlanks));
    person.ChartTitle.erase(person.ChartTitle.find_last_not_of(ValueBlanks) + 1);
    const std::string value = person.Name + FieldSeparator + std::to_string(person.BirthDate) + FieldSeparator
        + person.ChartTitle;
    file.Write(SettingsSection, PersonKey(index), value);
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

// Writes groups, whatever an earlier failed save left unwritten and the entry of
// singlePerson (-1 for none), and saves the file.
bool Commit(SettingsGroups groups, int singlePerson, ChartSettings& settings, ProfileFile& file)
{
    // A file that could not be read at start-up is never replaced; the user has
    // been told so.
    if (settings.SettingsUnreadable)
        return false;
    groups |= settings.PendingGroups;
    if (singlePerson >= 0 && (groups & GroupPeople))
        singlePerson = -1; // the whole list is written anyway
    // Person keys are written by index: over a list that someone else (another
    // copy of the program, an editor) has changed since it was read, they would
    // drop that one's additions and bring back whom it removed. The people then
    // stay unsaved, told once; the other groups are saved as usual.
    const bool peopleChanged = ((groups & GroupPeople) != 0 || singlePerson >= 0) && !file.Unreadable() &&
                               StoredPeopleOf(file) != settings.StoredPeople;
    const SettingsGroups peopleLeft = peopleChanged ? GroupPeople : 0;
    if (peopleChanged) {
        groups &= static_cast<SettingsGroups>(~GroupPeople);
        singlePerson = -1;
    }
    const bool writesPeople = (groups & GroupPeople) != 0 || singlePerson >= 0;
    WriteGroups(groups, settings, file);
    if (singlePerson >= 0)
        SavePerson(singlePerson, settings, file);
    if (!file.Save()) {
        settings.PendingGroups = groups | peopleLeft | (singlePerson >= 0 ? GroupPeople : 0);
        TellSaveFailure(settings, file, file.Error());
        return false;
    }
    if (peopleChanged) {
        settings.PendingGroups = peopleLeft;
        TellSaveFailure(settings, file, "the names in it were changed by another program since Ondulor read them");
        return false;
    }
    settings.PendingGroups = 0;
    // Only a save that reached the disk changes what the file holds: after a failed
    // one the next save must still delete the keys beyond the new end.
    if (groups & GroupPeople)
        settings.StoredPersonCount = settings.PersonCount;
    if (writesPeople)
        settings.StoredPeople = StoredPeopleOf(file);
    return true;
}

} // namespace

bool SavePerson(int index, ChartSettings& settings)
{
    auto file = ProfileFile::Load(SettingsFilePath());
    return Commit(0, index, settings, file);
}

bool SaveSettings(SettingsGroups groups, ChartSettings& settings, ProfileFile& file)
{
    return Commit(groups, -1, settings, file);
}

bool SaveSettings(SettingsGroups groups, ChartSettings& settings)
{
    auto file = ProfileFile::Load(SettingsFilePath());
    return SaveSettings(groups, settings, file);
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
