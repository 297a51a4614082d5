/*
 * Loads short settings texts and compares the fields of the resulting record with what each text
 * ought to give. The fixture's Load takes the key lines and the answer of the colour probe, so a
 * test can state its whole input in one call, while LoadFile reads the file as it stands, which
 * the tests that also save need for the way back. Missing, malformed and out-of-range values
 * matter as much as good ones here, because some fall back to a default and others are brought to
 * the nearest limit. The curve pen styles are worked out from a record alone, without a file.
 */
#include "tests/app/settingsfixture.h"

namespace {

constexpr char US = '\x1f';

// Repeats a whole string, since std::string's own repeating constructor takes a single char and a
// character such as \xC3\xA9 is two bytes long.
std::string Repeated(const std::string& text, int times)
{
    std::string repeated;
    for (int i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

TEST_F(SettingsTest, NoFileGivesEveryDefault)
{
    // Both answers of the probe are tried: of the fields checked here, the curve style and the
    // screen colours depend on it, while the print colours start from the mono scheme either way.
    for (bool colour : {true, false}) {
        ChartSettings settings;
        LoadSettings(settings, ProfileFile::Load(Folder / "absent.ini"), [=] { return colour; });
        EXPECT_EQ(settings.DaysInView, 31);
        EXPECT_TRUE(settings.DisplayLegend);
        EXPECT_EQ(settings.WindowState, 0);
        EXPECT_EQ(settings.CycleCount, 4);
        EXPECT_EQ(settings.PersonCount, 0);
        EXPECT_EQ(settings.StoredPersonCount, 0);
        EXPECT_EQ(settings.SelectedPerson, 0);
        EXPECT_FALSE(settings.MarginsSet);
        EXPECT_EQ(settings.Margins, (std::array<std::int32_t, 4>{0, 0, 0, 0}));
        EXPECT_EQ(settings.MarginUnits, MarginUnits::Inches);
        EXPECT_EQ(settings.DisplayPenWidth, 1);
        EXPECT_EQ(settings.PrintPenWidth, 1);
        EXPECT_TRUE(settings.DisplayResetWarning);
        EXPECT_TRUE(settings.PrintResetWarning);
        EXPECT_EQ(settings.PrintLineType, 132);
        EXPECT_EQ(settings.PrintSize, 106);
        EXPECT_EQ(settings.PrintOption, 104);
        EXPECT_EQ(settings.DisplayLineType, colour ? 113 : 115);
        for (int j = 1; j <= DisplayColourCount; ++j)
            EXPECT_EQ(settings.DisplayColours[j], colour ? DefaultColourScheme[j] : DefaultMonoScheme[j]) << j;
        for (int j = 1; j <= PrintColourCount; ++j)
            EXPECT_EQ(settings.PrintColours[j], DefaultMonoScheme[j]) << j;
    }
    EXPECT_EQ(Folder.Listing(), "") << "loading never writes";
}

TEST_F(SettingsTest, DaysInViewOutsideSevenToNinetyLoadsAs31)
{
    // 7 and 90 are the last good values on either side. One step further gives the default and not
    // the nearest limit, so 91 becomes 31 and not 90.
    const std::pair<const char*, int> cases[] = {{"6", 31}, {"7", 7}, {"90", 90}, {"91", 31}, {"x", 31}};
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(Load(std::string("DaysInView=") + value + "\n").DaysInView, expected) << value;
}

TEST_F(SettingsTest, DisplayKindDecidesTheScreenDefaults)
{
    struct Case {
        std::string Keys;
        bool ProbeSaysColour;
        int LineType;
        COLORREF Physical;
    };
    // A ColourDisplay key outranks the probe, and a value of 2 counts as mono even when the probe
    // says colour. With no keys at all the probe decides. 73195 is 65536 + 7659, so its low 16
    // bits are 7659; the value is treated like a missing style, and the probe's false then leads
    // to 115.
    const Case cases[] = {
        {"ColourDisplay=1\n", false, 113, DefaultColourScheme[1]},
        {"ColourDisplay=0\n", true, 115, DefaultMonoScheme[1]},
        {"ColourDisplay=2\n", true, 115, DefaultMonoScheme[1]},
        {"", true, 113, DefaultColourScheme[1]},
        {"", false, 115, DefaultMonoScheme[1]},
        // A stored curve style wins; a colour key a hand-edited file lacks then
        // comes from the colour scheme, whatever the display.
        {"DisplayLineType=115\nColourDisplay=0\n", false, 115, DefaultColourScheme[1]},
        {"DisplayLineType=114\nThickD=0\n", true, 114, DefaultColourScheme[1]},
        // A style whose low 16 bits are the absent marker would read back as absent.
        {"DisplayLineType=73195\n", false, 115, DefaultMonoScheme[1]},
    };
    for (const auto& c : cases) {
        const ChartSettings settings = Load(c.Keys, c.ProbeSaysColour);
        EXPECT_EQ(settings.DisplayLineType, c.LineType) << c.Keys;
        EXPECT_EQ(settings.DisplayColours[1], c.Physical) << c.Keys;
        // The expected scheme is worked out from the expected colour 1, which needs the two
        // schemes to differ in that entry. Checking colour 9 as well shows that the whole table
        // comes from one scheme.
        EXPECT_EQ(settings.DisplayColours[9], c.Physical == DefaultColourScheme[1] ? DefaultColourScheme[9]
                                                                                 : DefaultMonoScheme[9])
            << c.Keys;
    }
    EXPECT_EQ(Load("DisplayLineType=114\nThickD=0\n").DisplayPenWidth, 1) << "nothing reconciles them";
}

TEST_F(SettingsTest, ColourValuesAreNumbersOrBlackWhenNotNumbers)
{
    // Three odd values part ways here: red is no number and gives 0, an empty value counts as
    // missing, and the blanks around 12 are ignored. A leading $ marks hexadecimal, so $FF00 is
    // 65280.
    const ChartSettings settings =
        Load("Colour1D=255\nColour2D=$FF00\nColour3D=red\nColour4D=\nColour5D= 12 \nColour1P=16777215\n");
    EXPECT_EQ(settings.DisplayColours[1], 255u);
    EXPECT_EQ(settings.DisplayColours[2], 0xFF00u);
    EXPECT_EQ(settings.DisplayColours[3], 0u);
    EXPECT_EQ(settings.DisplayColours[4], DefaultColourScheme[4]) << "an empty value takes the default";
    EXPECT_EQ(settings.DisplayColours[5], 12u);
    EXPECT_EQ(settings.PrintColours[1], 16777215u);
}

TEST_F(SettingsTest, AColourKeepsOnlyItsThreeColourBytes)
{
    // A negative value would otherwise be saved as a number beyond signed 32 bits,
    // which reads back as black.
    ChartSettings settings = Load("Colour4D=-1\nColour6D=-16777216\nColour2P=$1FF8000\n");
    // In 32 bits -1 is 0xFFFFFFFF and keeps 0xFFFFFF, while -16777216 is 0xFF000000 and keeps 0.
    // $1FF8000 keeps 0xFF8000, and as RGB has red in the lowest byte that is red 0, green 128,
    // blue 255.
    EXPECT_EQ(settings.DisplayColours[4], RGB(255, 255, 255));
    EXPECT_EQ(settings.DisplayColours[6], RGB(0, 0, 0));
    EXPECT_EQ(settings.PrintColours[2], RGB(0, 128, 255));
    ASSERT_TRUE(SaveSettings(GroupDisplayColours | GroupPrintColours, settings));
    const ChartSettings again = LoadFile();
    EXPECT_EQ(again.DisplayColours, settings.DisplayColours);
    EXPECT_EQ(again.PrintColours, settings.PrintColours);
}

TEST_F(SettingsTest, PersonValuesInEveryStoredForm)
{
    struct Case {
        std::string Value;
        std::string Name;
        DayNumber Birth;
        std::string Title;
    };
    // The std::string around US is needed because adding a char to a literal moves a pointer
    // instead of joining text, and \x93 stands apart from Chart because the C would be read as
    // another hex digit. In A:B:100 the last colon splits, so a name may hold colons. In the last
    // case but one the name is valid UTF-8, yet the lone C3 in the title makes the whole value
    // count as Windows text, so C3 BC becomes two characters.
    const Case cases[] = {
        {"Ann" + std::string(1, US) + "720000" + US + "Ann's chart", "Ann", 720000, "Ann's chart"},
        {"Ann" + std::string(1, US) + "720000" + US, "Ann", 720000, ""},
        {"Ann" + std::string(1, US) + "720000", "Ann", 720000, ""},
        {"A:B:100", "A:B", 100, ""},
        {"Just a name", "Just a name", 1, ""}, // no date: 1 January of the year 1
        {std::string(40, 'n') + US + "5" + US + std::string(50, 't'), std::string(32, 'n'), 5, std::string(40, 't')},
        {"Bad" + std::string(1, US) + "12x" + US + "T", "Bad", 1, "T"},
        // Dates outside the calendar come into it: 1 January of the year 1 to 31 December 2800.
        {"Far" + std::string(1, US) + "2147483647" + US, "Far", 1022679, ""},
        {"Late" + std::string(1, US) + "1022680" + US, "Late", 1022679, ""},
        {"Last" + std::string(1, US) + "1022679" + US, "Last", 1022679, ""},
        {"Zero" + std::string(1, US) + "0" + US, "Zero", 1, ""},
        {"Low" + std::string(1, US) + "-2147483648" + US, "Low", 1, ""},
        // Not UTF-8: a file written in the Windows character set.
        {"J\xFCrgen" + std::string(1, US) + "7" + US + "\x93" "Chart\x94 \x81", "J\xC3\xBCrgen", 7,
         "\xE2\x80\x9C" "Chart\xE2\x80\x9D \xEF\xBF\xBD"},
        {"J\xC3\xBCrgen" + std::string(1, US) + "7" + US + "\xC3", "J\xC3\x83\xC2\xBCrgen", 7, "\xC3\x83"},
        {std::string(40, '\xE9'), Repeated("\xC3\xA9", 32), 1, ""}, // cut after 32 characters, not bytes
    };
    for (const auto& c : cases) {
        const ChartSettings settings = Load("Person0=" + c.Value + "\n");
        ASSERT_EQ(settings.PersonCount, 1) << c.Value;
        EXPECT_EQ(settings.Persons[0].Name, c.Name) << c.Value;
        EXPECT_EQ(settings.Persons[0].BirthDate, c.Birth) << c.Value;
        EXPECT_EQ(settings.Persons[0].ChartTitle, c.Title) << c.Value;
    }
}

TEST_F(SettingsTest, PeopleEndAtTheFirstMissingOrEmptyKey)
{
    // Person2 is missing, so the list ends at two and Person3 is not taken in. StoredPersonCount
    // records the same end, from which a later save of the people knows which keys to delete.
    ChartSettings settings = Load("Person0=A:1\nPerson1=B:2\nPerson3=D:4\n");
    EXPECT_EQ(settings.PersonCount, 2);
    EXPECT_EQ(settings.StoredPersonCount, 2);
    EXPECT_EQ(Load("Person0=\nPerson1=B:2\n").PersonCount, 0);

    std::string sixty;
    for (int n = 0; n < 60; ++n)
        sixty += "Person" + std::to_string(n) + "=P" + std::to_string(n) + ":1\n";
    settings = Load(sixty);
    EXPECT_EQ(settings.PersonCount, 50);
    EXPECT_EQ(settings.Persons[49].Name, "P49");
}

TEST_F(SettingsTest, SelectedPersonOutsideTheDatabaseLoadsAsZero)
{
    const std::string three = "Person0=A:1\nPerson1=B:2\nPerson2=C:3\n";
    // With three people 2 is the last valid index. Anything outside goes back to 0 and not to the
    // nearest person, so 7 does not become 2.
    EXPECT_EQ(Load(three + "SelectedPerson=2\n").SelectedPerson, 2);
    EXPECT_EQ(Load(three + "SelectedPerson=7\n").SelectedPerson, 0);
    EXPECT_EQ(Load(three + "SelectedPerson=-1\n").SelectedPerson, 0);
    EXPECT_EQ(Load("SelectedPerson=1\n").SelectedPerson, 0);
}

TEST_F(SettingsTest, MarginsAreAllSetOrAllZero)
{
    struct Case {
        std::string Keys;
        bool Set;
        std::array<std::int32_t, 4> Margins;
    };
    const std::string all = "LMargin=25400\nRMargin=12700\nTMargin=0\n";
    // One missing key, or one value that begins with a capital X, unsets all four margins. A small
    // x is merely no number and reads as 0, so the margins stay set. Numbers out of range are
    // brought to the nearest limit: 9999999 becomes 2540000 and -5 becomes 0.
    const Case cases[] = {
        {all + "BMargin=50800\n", true, {25400, 12700, 0, 50800}},
        {all, false, {0, 0, 0, 0}},
        {all + "BMargin=X\n", false, {0, 0, 0, 0}},
        {all + "BMargin=Xylophone\n", false, {0, 0, 0, 0}},
        {all + "BMargin=x\n", true, {25400, 12700, 0, 0}}, // only a capital X means unset
        {"LMargin=9999999\nRMargin=-5\nTMargin=1\nBMargin=2\n", true, {2540000, 0, 1, 2}},
    };
    for (const auto& c : cases) {
        const ChartSettings settings = Load(c.Keys);
        EXPECT_EQ(settings.MarginsSet, c.Set) << c.Keys;
        EXPECT_EQ(settings.Margins, c.Margins) << c.Keys;
    }
}

TEST_F(SettingsTest, BooleansAndOptionsAreTakenAsStored)
{
    // Each value differs from the default, so a key that was not read would show. ThickP=5 gives
    // width 2 and not 6, as a thick key is a yes or no.
    const ChartSettings settings = Load("DisplayLegend=0\nShowIntuitional=0\nMarginUnits=0\nThickD=1\nThickP=5\n"
                                        "DisplayResetWarning=0\nPrintResetWarning=0\nPrintLineType=110\n"
                                        "PrintSize=108\nPrintOption=102\nWindowState=2\n");
    EXPECT_FALSE(settings.DisplayLegend);
    EXPECT_EQ(settings.CycleCount, 3);
    EXPECT_EQ(settings.MarginUnits, MarginUnits::Centimetres);
    EXPECT_EQ(settings.DisplayPenWidth, 2);
    EXPECT_EQ(settings.PrintPenWidth, 2);
    EXPECT_FALSE(settings.DisplayResetWarning);
    EXPECT_FALSE(settings.PrintResetWarning);
    EXPECT_EQ(settings.PrintLineType, 110);
    EXPECT_EQ(settings.PrintSize, 108);
    EXPECT_EQ(settings.PrintOption, 102);
    EXPECT_EQ(settings.WindowState, 2);
}

TEST(UpdateCurveStyles, BrokenStyleGivesFourDifferentPens)
{
    const std::pair<std::uint16_t, CycleTable<std::uint16_t>> cases[] = {
        {113, {0, 0, 0, 0}}, {114, {0, 0, 0, 0}}, {115, {0, 1, 2, 3}}};
    for (const auto& [lineType, styles] : cases) {
        ChartSettings settings;
        settings.DisplayLineType = lineType;
        UpdateCurveStyles(settings);
        EXPECT_EQ(settings.CurvePenStyles, styles) << lineType;
    }
}

} // namespace

namespace {

// A file edited by hand may begin with a UTF-8 byte-order mark. The section after
// it is found, and a save writes into it rather than adding a second one.
TEST_F(SettingsTest, AByteOrderMarkHidesNoOne)
{
    // The literals are split after \x1f because the digit that follows would otherwise belong to
    // the escape.
    Folder.WriteFile("Ondulor.ini", "\xEF\xBB\xBF[Ondulor]\nPerson0=Alice\x1f" "1\x1f\nPerson1=Bob\x1f" "2\x1f\n");
    ChartSettings settings = LoadFile();
    ASSERT_EQ(settings.PersonCount, 2);
    EXPECT_EQ(settings.Persons[1].Name, "Bob");
    settings.DaysInView = 45;
    ASSERT_TRUE(SaveSettings(GroupDaysInView, settings));
    EXPECT_EQ(Ini(), "\xEF\xBB\xBF[Ondulor]\nPerson0=Alice\x1f" "1\x1f\nPerson1=Bob\x1f" "2\x1f\nDaysInView=45\n");
}

} // namespace
