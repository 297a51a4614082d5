// Two copies of the program saving one names database, and a database deleted
// while the program runs: every name typed in either copy stays.

#include "tests/app/settingsfixture.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string StoredPersonLine(int n, const std::string& name, DayNumber birth, const std::string& title = "")
{
    return "Person" + std::to_string(n) + "=" + name + '\x1f' + std::to_string(birth) + '\x1f' + title + "\n";
}

std::multiset<std::string> NamesOf(const ChartSettings& settings)
{
    std::multiset<std::string> names;
    for (int n = 0; n < settings.PersonCount; ++n)
        names.insert(settings.Persons[n].Name);
    return names;
}

// A change a copy makes to the list it read, as the People dialog makes it.
using ListChange = std::function<void(ChartSettings&)>;

ListChange Add(const std::string& name)
{
    return [name](ChartSettings& settings) { settings.Persons[settings.PersonCount++] = {name, 700100, ""}; };
}

ListChange Rename(int index, const std::string& name)
{
    return [index, name](ChartSettings& settings) { settings.Persons[index].Name = name; };
}

ListChange Remove(int index)
{
    return [index](ChartSettings& settings) {
        std::copy(settings.Persons.begin() + index + 1, settings.Persons.end(), settings.Persons.begin() + index);
        --settings.PersonCount;
    };
}

using MergeTest = SettingsTest;

// The other copy saved first; this one's save merges and shows the merged list,
// and the next save of this copy changes nothing that the other saved.
TEST_F(MergeTest, ASaveOverAListAnotherCopyChangedKeepsBothCopiesNames)
{
    ChartSettings first = Load(StoredPersonLine(0, "Alice", 1) + StoredPersonLine(1, "Dora", 4));
    const pid_t other = ::fork();
    if (other == 0) {
        ChartSettings second = LoadFile();
        Add("Bob")(second);
        Rename(1, "Dorothy")(second);
        ::_exit(SaveSettings(GroupPeople, second) ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    Add("Carol")(first);
    Rename(1, "Dora Lee")(first);
    first.SelectedPerson = 2;
    EXPECT_TRUE(SaveSettings(GroupPeople | GroupSelectedPerson, first));
    EXPECT_TRUE(Told.empty());
    // Both versions of the one both changed stay.
    const std::multiset<std::string> merged{"Alice", "Dorothy", "Bob", "Dora Lee", "Carol"};
    EXPECT_EQ(NamesOf(first), merged);
    EXPECT_EQ(NamesOf(LoadFile()), merged);
    EXPECT_EQ(first.Persons[first.SelectedPerson].Name, "Carol");
    EXPECT_EQ(LoadFile().Persons[LoadFile().SelectedPerson].Name, "Carol");

    first.Persons[0].ChartTitle = "Alice's year";
    EXPECT_TRUE(SavePerson(0, first));
    EXPECT_EQ(NamesOf(LoadFile()), merged);
    EXPECT_EQ(LoadFile().Persons[0].ChartTitle, "Alice's year");
}

// Two copies that read one list save their changes at the same instant, again
// and again: whatever the order, each copy's changes are in the file.
TEST_F(MergeTest, TwoSavesReleasedAtTheSameInstantLoseNothing)
{
    struct Case {
        const char* Name;
        ListChange First;
        ListChange Second;
        std::multiset<std::string> Expected;
    };
    const Case cases[] = {
        {"both add", Add("Bob"), Add("Carol"), {"Alice", "Bob", "Carol"}},
        {"both rename one person", Rename(0, "Ann"), Rename(0, "Alicia"), {"Ann", "Alicia"}},
        {"one removes, one adds", Remove(0), Add("Carol"), {"Carol"}},
    };
    constexpr int Trials = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        int lost = 0;
        for (int trial = 0; trial < Trials; ++trial) {
            Load(StoredPersonLine(0, "Alice", 1));
            int gate[2] = {-1, -1};
            int ready[2] = {-1, -1};
            ASSERT_EQ(::pipe(gate), 0);
            ASSERT_EQ(::pipe(ready), 0);
            pid_t copies[2] = {-1, -1};
            for (int k = 0; k < 2; ++k) {
                copies[k] = ::fork();
                if (copies[k] == 0) {
                    ::close(gate[1]);
                    ChartSettings settings = LoadFile();
                    (k == 0 ? c.First : c.Second)(settings);
                    // Both have read the list; they wait on the gate, which opens
                    // for both when it closes.
                    char byte = 'r';
                    (void)::write(ready[1], &byte, 1);
                    (void)::read(gate[0], &byte, 1);
                    ::_exit(SaveSettings(GroupPeople, settings) ? 0 : 1);
                }
            }
            ::close(gate[0]);
            ::close(ready[1]);
            char byte = 0;
            for (int k = 0; k < 2; ++k)
                ASSERT_EQ(::read(ready[0], &byte, 1), 1);
            ::close(ready[0]);
            ::close(gate[1]);
            for (const pid_t copy : copies) {
                int status = -1;
                ASSERT_EQ(::waitpid(copy, &status, 0), copy);
                ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "trial " << trial;
            }
            lost += NamesOf(LoadFile()) != c.Expected ? 1 : 0;
        }
        EXPECT_EQ(lost, 0) << "of " << Trials << " trials";
    }
}

// Names that do not fit beside the other copy's are told by name, never dropped
// in silence; the other copy's stay.
TEST_F(MergeTest, NamesBeyondTheLimitAfterAMergeAreToldByName)
{
    std::string keys;
    for (int n = 0; n < MaxPersons - 1; ++n)
        keys += StoredPersonLine(n, "P" + std::to_string(n), 700000 + n);
    ChartSettings first = Load(keys);
    ChartSettings second = LoadFile();
    Add("Bob")(second);
    ASSERT_TRUE(SaveSettings(GroupPeople, second));

    Add("Carol")(first);
    EXPECT_TRUE(SaveSettings(GroupPeople, first));
    EXPECT_EQ(first.PersonCount, MaxPersons);
    EXPECT_EQ(NamesOf(LoadFile()), NamesOf(first));
    EXPECT_EQ(NamesOf(first).count("Bob"), 1u);
    ASSERT_EQ(Told.size(), 1u);
    EXPECT_NE(Told[0].Text.find("could not be kept: Carol."), std::string::npos) << Told[0].Text;
}

// A file deleted while the program runs holds nobody's changes: the next save
// writes the whole list, and every other setting, again.
TEST_F(MergeTest, ASettingsFileDeletedWhileRunningIsWrittenAgainWhole)
{
    ChartSettings settings =
        Load(StoredPersonLine(0, "Alice", 1) + StoredPersonLine(1, "Bob", 2) + "DaysInView=60\nSelectedPerson=1\n");
    ASSERT_TRUE(std::filesystem::remove(Folder / "Ondulor.ini"));
    Add("Carol")(settings);
    EXPECT_TRUE(SaveSettings(GroupPeople | GroupSelectedPerson, settings));
    EXPECT_TRUE(Told.empty());
    const ChartSettings read = LoadFile();
    EXPECT_EQ(NamesOf(read), (std::multiset<std::string>{"Alice", "Bob", "Carol"}));
    EXPECT_EQ(read.DaysInView, 60);
    EXPECT_EQ(read.SelectedPerson, 1);

    // And again when it goes once more, whatever the save.
    ASSERT_TRUE(std::filesystem::remove(Folder / "Ondulor.ini"));
    settings.WindowState = WindowMaximized;
    EXPECT_TRUE(SaveSettings(GroupWindowState, settings));
    EXPECT_EQ(NamesOf(LoadFile()), NamesOf(settings));
    EXPECT_EQ(LoadFile().WindowState, WindowMaximized);
}

} // namespace
