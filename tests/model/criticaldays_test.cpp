#include "model/criticaldays.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class CriticalDaysTest : public testing::Test {
protected:
    void SetUp() override { BuildWaveTable(Table); }
    WaveTableArray Table{};
    const DayNumber Birth = DayNumberOf(1990, 3, 10);
};

// The first forty days of life, three cycles shown: each cycle is critical at
// the start of its period and half-way through it (rounded down).
TEST_F(CriticalDaysTest, FindsTheStartAndTheMiddleOfEveryShownPeriod)
{
    const std::vector<std::pair<int, std::vector<int>>> expected = {
        {0, {1, 2, 3}}, {11, {1}}, {14, {2}}, {16, {3}}, {23, {1}}, {28, {2}}, {33, {3}}, {34, {1}},
    };
    const std::vector<CriticalDay> days = FindCriticalDays(Birth, Birth + 40, Birth, 3);
    ASSERT_EQ(days.size(), expected.size());
    for (std::size_t i = 0; i < days.size(); ++i) {
        EXPECT_EQ(days[i].Day - Birth, expected[i].first);
        EXPECT_EQ(days[i].Cycles, expected[i].second) << expected[i].first;
    }
    // The Intuitional cycle counts only when it is shown: day 19 is its middle.
    const std::vector<CriticalDay> four = FindCriticalDays(Birth + 19, Birth + 20, Birth, 4);
    ASSERT_EQ(four.size(), 1u);
    EXPECT_EQ(four[0].Cycles, std::vector<int>{4});
    EXPECT_TRUE(FindCriticalDays(Birth + 19, Birth + 20, Birth, 3).empty());
}

TEST_F(CriticalDaysTest, TitlesMarkTheCyclesCriticalTogether)
{
    const struct {
        std::vector<int> Cycles;
        std::string Title;
    } cases[] = {
        {{1}, "Physical critical day"},
        {{4}, "Intuitional critical day"},
        {{1, 2}, "Double critical day: Physical and Emotional"},
        {{1, 2, 3}, "Triple critical day: Physical, Emotional and Intellectual"},
        {{1, 2, 3, 4}, "Quadruple critical day: Physical, Emotional, Intellectual and Intuitional"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CriticalDayTitle(CriticalDay{0, c.Cycles}), c.Title);
}

TEST_F(CriticalDaysTest, TwelveMonthsRunToTheSameDateAYearLater)
{
    EXPECT_EQ(TwelveMonthsAfter(DayNumberOf(2026, 5, 17)), DayNumberOf(2027, 5, 17));
    EXPECT_EQ(TwelveMonthsAfter(DayNumberOf(2000, 2, 29)), DayNumberOf(2001, 3, 1));
    EXPECT_EQ(TwelveMonthsAfter(DayNumberOf(1999, 12, 31)), DayNumberOf(2000, 12, 31));
}

TEST_F(CriticalDaysTest, EventsDescribeEveryShownCycleAndKeepTheirIds)
{
    const DayNumber first = Birth + 11;
    const std::vector<AllDayEvent> events = CriticalDayEvents("Ann Smith", Birth, first, 3, Table);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().Day, Birth + 11);
    EXPECT_EQ(events.front().Summary, "Physical critical day");
    EXPECT_EQ(events.front().Description,
              "Ann Smith\n" + CycleValueLine(1, CycleValues(first, Birth, Table)[1]) + "\n" +
                  CycleValueLine(2, CycleValues(first, Birth, Table)[2]) + "\n" +
                  CycleValueLine(3, CycleValues(first, Birth, Table)[3]));
    // Half-way through the odd period the wave is still a little above zero.
    EXPECT_EQ(events.front().Description.substr(0, 34), "Ann Smith\nPhysical +13 % Critical\n");
    EXPECT_LT(events.back().Day, TwelveMonthsAfter(first));

    std::set<std::string> uids;
    for (const AllDayEvent& event : events)
        uids.insert(event.Uid);
    EXPECT_EQ(uids.size(), events.size()) << "every day has an id of its own";

    // An export a day later with the Intuitional cycle shown: the days both hold
    // keep their ids; another person's days never share one.
    const std::vector<AllDayEvent> later = CriticalDayEvents("Ann Smith", Birth, first + 1, 4, Table);
    const std::vector<AllDayEvent> other = CriticalDayEvents("Bob Smith", Birth, first, 3, Table);
    for (const AllDayEvent& event : later) {
        // Days critical in the Intuitional cycle alone were not in the first export.
        if (event.Day < TwelveMonthsAfter(first) && event.Summary != "Intuitional critical day") {
            EXPECT_TRUE(uids.contains(event.Uid)) << event.Uid;
        }
    }
    for (const AllDayEvent& event : other)
        EXPECT_FALSE(uids.contains(event.Uid)) << event.Uid;
}

} // namespace
