// Feeds arbitrary files to LoadSettings as Ondulor.ini in a Windows directory of
// its own. Whatever the file holds, the loaded settings must be ones the program
// can work with: every range rule applied, the names database within its limits,
// names and titles within their lengths and valid UTF-8, colours without bits
// above the three colour bytes. Then everything is saved, as the dialogs would
// save it, and loaded again: the settings must come back as they were, and a
// second save must leave the file exactly as the first one wrote it.

#include "app/settingsfile.h"
#include "platform/display.h"
#include "platform/messagebox.h"
#include "platform/privateprofile.h"
#include "tests/support/fuzzrun.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

// A Windows directory for the whole run.
const std::filesystem::path& WindowsDirectory()
{
    static const std::filesystem::path folder = [] {
        const std::filesystem::path made = MakeScratchFolder("settings");
        ::setenv("ONDULOR_WINDIR", made.c_str(), 1);
        return made;
    }();
    return folder;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool ValidUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
        const unsigned lead = byte(0);
        std::size_t length = 0;
        unsigned low = 0x80, high = 0xBF;
        if (lead < 0x80)
            length = 1;
        else if (lead >= 0xC2 && lead <= 0xDF)
            length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else
            return false;
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned c = byte(k);
            if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF))
                return false;
        }
        i += length;
    }
    return true;
}

// What a saved person may not hold, since the file could not give it back: the
// field separator and line breaks.
bool HasUnsavable(std::string_view text)
{
    return text.find_first_of("\x1f\r\n") != std::string_view::npos;
}

void CheckLoaded(const ChartSettings& s)
{
    Check(s.DaysInView >= 7 && s.DaysInView <= 90, "days in view within 7..90");
    Check(s.CycleCount == 3 || s.CycleCount == 4, "three or four cycles");
    Check(s.DisplayPenWidth == 1 || s.DisplayPenWidth == 2, "screen pen width 1 or 2");
    Check(s.PrintPenWidth == 1 || s.PrintPenWidth == 2, "print pen width 1 or 2");
    Check(s.PersonCount >= 0 && s.PersonCount <= MaxPersons, "person count within 0..50");
    Check(s.StoredPersonCount == s.PersonCount, "stored person count is the person count");
    Check(s.SelectedPerson >= 0 && (s.SelectedPerson < s.PersonCount || s.SelectedPerson == 0),
          "selected person within the database");
    for (int i = 0; i < MaxPersons; ++i) {
        const PersonRecord& person = s.Persons[static_cast<std::size_t>(i)];
        if (i >= s.PersonCount) {
            Check(person == PersonRecord{}, "no person beyond the count");
            continue;
        }
        Check(ValidUtf8(person.Name) && ValidUtf8(person.ChartTitle), "names and titles are valid UTF-8");
        Check(Characters(person.Name) <= MaxNameLength, "a name of at most 32 characters");
        Check(Characters(person.ChartTitle) <= MaxTitleLength, "a title of at most 40 characters");
        Check(person.Name.find('\x1f') == std::string::npos, "no field separator in a name");
    }
    for (std::int32_t margin : s.Margins)
        Check(margin >= 0 && margin <= MaxMargin, "margins within 0..2540000");
    if (!s.MarginsSet)
        Check(s.Margins == std::array<std::int32_t, 4>{}, "unset margins are all 0");
    for (int j = 1; j <= DisplayColourCount; ++j)
        Check(s.DisplayColours[static_cast<std::size_t>(j)] <= 0xFFFFFF, "screen colours have no top byte");
    for (int j = 1; j <= PrintColourCount; ++j)
        Check(s.PrintColours[static_cast<std::size_t>(j)] <= 0xFFFFFF, "print colours have no top byte");
}

// What the file keeps of two settings records is the same.
void CheckSamePersisted(const ChartSettings& a, const ChartSettings& b)
{
    Check(a.DaysInView == b.DaysInView, "days in view read back");
    Check(a.DisplayLegend == b.DisplayLegend, "legend read back");
    Check(a.WindowState == b.WindowState, "window state read back");
    Check(a.DisplayLineType == b.DisplayLineType, "screen curve style read back");
    Check(a.CycleCount == b.CycleCount, "cycle count read back");
    Check(a.PersonCount == b.PersonCount, "person count read back");
    Check(a.StoredPersonCount == b.StoredPersonCount, "stored person count read back");
    Check(a.SelectedPerson == b.SelectedPerson, "selected person read back");
    for (int i = 0; i < a.PersonCount; ++i) {
        const PersonRecord& p = a.Persons[static_cast<std::size_t>(i)];
        const PersonRecord& q = b.Persons[static_cast<std::size_t>(i)];
        Check(p.Name == q.Name, "name read back");
        Check(p.BirthDate == q.BirthDate, "birth date read back");
        Check(p.ChartTitle == q.ChartTitle, "chart title read back");
    }
    Check(a.Margins == b.Margins, "margins read back");
    Check(a.MarginsSet == b.MarginsSet, "margins set read back");
    Check(a.MarginUnits == b.MarginUnits, "margin units read back");
    Check(a.DisplayColours == b.DisplayColours, "screen colours read back");
    Check(a.PrintColours == b.PrintColours, "print colours read back");
    Check(a.DisplayPenWidth == b.DisplayPenWidth, "screen pen width read back");
    Check(a.PrintPenWidth == b.PrintPenWidth, "print pen width read back");
    Check(a.DisplayResetWarning == b.DisplayResetWarning, "screen reset warning read back");
    Check(a.PrintResetWarning == b.PrintResetWarning, "print reset warning read back");
    Check(a.PrintLineType == b.PrintLineType, "print curve style read back");
    Check(a.PrintSize == b.PrintSize, "print size read back");
    Check(a.PrintOption == b.PrintOption, "print option read back");
}

ChartSettings Load(bool colourDisplay, int* probes)
{
    ChartSettings settings;
    LoadSettings(settings, ProfileFile::Load(SettingsFilePath()), [=] {
        ++*probes;
        return colourDisplay;
    });
    return settings;
}

// Every group, the margins written when they are set and deleted when not, as
// the Print dialog does.
SettingsGroups EveryGroup(const ChartSettings& settings)
{
    return GroupPeople | GroupSelectedPerson | GroupDaysInView | GroupWindowState | GroupDisplayLegend |
           GroupShowIntuitional | (settings.MarginsSet ? GroupMargins : GroupDeleteMargins) | GroupMarginUnits |
           GroupDisplayColours | GroupPrintSettings | GroupPrintColours | GroupResetWarnings;
}

} // namespace

// The settings file asks the screen only through the probe handed to LoadSettings;
// the toolkit's screen is not part of the target.
int ScreenColourDepth()
{
    return 24;
}

// Nor are its message boxes: a save that fails in a run of the target is told to
// no one.
int MessageBox(QWidget*, std::string_view, std::string_view, unsigned)
{
    return IDOK;
}

void MessageBeep(unsigned) {}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path file = WindowsDirectory() / SettingsFileName;
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out)
            std::abort();
    }
    const bool colourDisplay = size % 2 == 0;
    int probes = 0;
    ChartSettings loaded = Load(colourDisplay, &probes);
    Check(probes <= 1, "the display is asked at most once");
    Check(ReadAll(file) == std::string_view(reinterpret_cast<const char*>(data), size), "loading never writes");
    CheckLoaded(loaded);

    ChartSettings saved = loaded;
    Check(SaveSettings(EveryGroup(saved), saved), "the save succeeds");
    CheckLoaded(saved);
    for (int i = 0; i < saved.PersonCount; ++i) {
        const PersonRecord& person = saved.Persons[static_cast<std::size_t>(i)];
        Check(!HasUnsavable(person.Name) && !HasUnsavable(person.ChartTitle),
              "a saved name or title holds what the file holds");
    }
    const std::string written = ReadAll(file);

    probes = 0;
    ChartSettings again = Load(!colourDisplay, &probes);
    Check(probes == 0, "a saved file settles the display kind");
    CheckLoaded(again);
    CheckSamePersisted(saved, again);

    Check(SaveSettings(EveryGroup(again), again), "the second save succeeds");
    if (const std::string rewritten = ReadAll(file); rewritten != written) {
        std::fprintf(stderr, "first save:\n%s\nsecond save:\n%s\n", written.c_str(), rewritten.c_str());
        Check(false, "a second save writes the same file");
    }
    return 0;
}
