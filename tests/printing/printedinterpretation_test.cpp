/*
 * Checks how a span of days becomes printed interpretation text, from splitting it into runs of
 * equal phases, through wording the dated headings and choosing one or two columns, to the
 * finished pages. The first tests call the helpers directly with small tables of cases. The later
 * ones print through a fixture onto a recording device context and then examine the recorded
 * texts, fonts and positions, together with a shared event log of page ends, beeps and message
 * boxes. That log is compared in order, so it shows how a stopped job is wound up as well as that
 * it stopped.
 */
#include "printing/printedinterpretation.h"

#include "interpretation/attributeindex.h"
#include "model/cycles.h"
#include "platform/messagebox.h"
#include "printing/pagelayout.h"
#include "tests/printing/pagefixture.h"
#include "tests/support/seamguard.h"

#include <QWidget>

#include <algorithm>
#include <ostream>
#include <set>

namespace {

using Kind = RecordingContext::Kind;

TEST(InterpretationRuns, OneRunForAViewOfTheSamePhases)
{
    const DayNumber birth = DayNumberOf(1990, 6, 1);
    // Days 1 .. 10 of life are positive in every cycle.
    const auto runs = InterpretationRuns(birth + 2, 7, birth);
    // The ASSERT stops the test here when the count is wrong, since indexing an empty vector would
    // be undefined.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], (InterpretationRun{birth + 2, birth + 8, AttributeIndexOf(CyclePhases(birth + 2, birth))}));
}

TEST(InterpretationRuns, TheLastDayInViewEndsItsRun)
{
    // The view covers days 6 to 12 of life, so its last day falls just after the critical day 11
    // and becomes a run of its own.
    const DayNumber birth = DayNumberOf(1990, 6, 1);
    // Day 11 is the physical cycle's critical day; days 12 and 13 share their phases.
    ASSERT_EQ(AttributeIndexOf(CyclePhases(birth + 12, birth)), AttributeIndexOf(CyclePhases(birth + 13, birth)));
    // Day 13 would carry on the phases of day 12, so the third run can end at day 12 only because
    // the view of seven days ends there (6 + 7 - 1 = 12).
    const auto runs = InterpretationRuns(birth + 6, 7, birth);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].First, birth + 6);
    EXPECT_EQ(runs[0].Last, birth + 10);
    EXPECT_EQ(runs[1].First, birth + 11);
    EXPECT_EQ(runs[1].Last, birth + 11);
    EXPECT_EQ(runs[2].First, birth + 12);
    EXPECT_EQ(runs[2].Last, birth + 12);
}

// YearShown is the state before the heading is worded: false while no heading has given the year
// yet, true once one has.
struct HeadingCase {
    const char* Name;
    CalendarDate First;
    CalendarDate Last;
    bool YearShown;
    const char* Heading;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of raw bytes
// when a case fails, so it has to stay in the namespace of HeadingCase.
std::ostream& operator<<(std::ostream& out, const HeadingCase& c)
{
    return out << c.Name;
}

class RunHeadingTest : public testing::TestWithParam<HeadingCase> {};

TEST_P(RunHeadingTest, NamesTheRunsDays)
{
    const HeadingCase& c = GetParam();
    // A copy, because RunHeading updates the flag and the parameter is const. Whichever value goes
    // in, true must come out, so that later headings can leave the year off.
    bool yearShown = c.YearShown;
    // The two line ends close the heading's line and leave a blank one below it.
    EXPECT_EQ(RunHeading(DayNumberOf(c.First), DayNumberOf(c.Last), yearShown), std::string(c.Heading) + "\r\n\r\n");
    EXPECT_TRUE(yearShown);
}

// With the year already shown it returns only for a run that contains 1 January: 31 December to 2
// January gives 1995, while a run starting on 2 January gives none. A month shared by both days is
// named once, after the last day. The name generator needs unique, alphanumeric case names.
INSTANTIATE_TEST_SUITE_P(
    Headings, RunHeadingTest,
    testing::Values(
        HeadingCase{"SingleDayAtTheStart", {1994, 3, 14}, {1994, 3, 14}, false, "Mon 14 March 1994"},
        HeadingCase{"LaterRun", {1994, 3, 15}, {1994, 3, 17}, true, "Tue 15 - Thu 17 March"},
        HeadingCase{"AcrossAMonth", {1994, 2, 28}, {1994, 3, 2}, false, "Mon 28 February - Wed 2 March 1994"},
        HeadingCase{"AcrossAMonthLater", {1994, 2, 28}, {1994, 3, 2}, true, "Mon 28 February - Wed 2 March"},
        HeadingCase{"StartsOnTheFirstOfJanuary", {1995, 1, 1}, {1995, 1, 3}, true, "Sun 1 - Tue 3 January 1995"},
        HeadingCase{"AcrossTheYear", {1994, 12, 31}, {1995, 1, 2}, true, "Sat 31 December - Mon 2 January 1995"},
        HeadingCase{"SecondOfJanuaryLater", {1995, 1, 2}, {1995, 1, 2}, true, "Mon 2 January"}),
    [](const auto& info) { return std::string(info.param.Name); });

struct ColumnCase {
    int Width; // between the margins, at 300 dpi
    std::uint16_t Option;
    std::uint16_t Size;
    int Columns;
};

// PageFixture already brings the GoogleTest base class, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second one.
class TextColumnCountTest : public PageFixture, public testing::WithParamInterface<ColumnCase> {};

TEST_P(TextColumnCountTest, TwoOnlyOnWidePaperOrBesideAQuarterChart)
{
    const ColumnCase& c = GetParam();
    PrinterPage page = Letter300;
    // The left and right margins take 75 dots apiece, so 150 is added to get the paper width from
    // the width between them.
    page.Width = c.Width + 150;
    UsePrinter(page);
    UseOptions(c.Option, c.Size);
    EXPECT_EQ(TextColumnCount(Printer, *Settings), c.Columns);
}

// Six inches at 300 dpi is 1800 dots, and the second column needs more than that: 1800 gives one,
// 1801 two. A quarter-page chart printed with the text gives two even at 1200, but the
// quarter-page size without a chart does not.
INSTANTIATE_TEST_SUITE_P(Widths, TextColumnCountTest,
                         testing::Values(ColumnCase{1800, PrintInterpretationOnly, PrintFullPage, 1},
                                         ColumnCase{1801, PrintInterpretationOnly, PrintFullPage, 2},
                                         ColumnCase{1800, PrintChartAndInterpretation, PrintHalfPage, 1},
                                         ColumnCase{1200, PrintChartAndInterpretation, PrintQuarterPage, 2},
                                         ColumnCase{1200, PrintInterpretationOnly, PrintQuarterPage, 1}));

// Runs the whole text printing and keeps what it drew, page by page, for the tests to examine.
class PrintInterpretationTest : public PageFixture {
protected:
    void SetUp() override
    {
        Settings->MessageFilePath = ONDULOR_MESSAGE_FILE;
        // Boxes are answered with OK at once and noted twice: in the shared log for their order
        // among the other events, and in Boxes for their flags and text.
        BoxAnswerer.Set([this](const MessageBoxCall& call) {
            Events.push_back("box " + call.Caption + ": " + call.Text);
            Boxes.push_back(call);
            return IDOK;
        });
        BeepListener.Set([this](unsigned flags) { Events.push_back("beep " + std::to_string(flags)); });
    }

    // Returns false when printing stopped early. The options are set before the title height and
    // page regions are worked out, because both are computed from the settings.
    bool Print(std::uint16_t option, std::uint16_t size)
    {
        UseOptions(option, size);
        const int th = TitleFontHeight(Printer, *Settings);
        const PageAreas areas = PageRegions(Printer, *Settings, th);
        TextArea = areas.TextArea;
        PageContext page = Page();
        page.Hooks.Owner = &Owner;
        // On a stop the test ends the job as the print job does.
        const auto stop = PrintInterpretation(page, areas.TextArea, th);
        if (stop)
            AbandonPrintJob(page.Hooks, stop->Code, stop->Message);
        // This happens after a stop too, so Pages.back() exists even when the job was abandoned.
        Pages.push_back(Dc.Calls()); // the page the caller would finish
        return !stop;
    }

    // The headings printed on each page.
    std::vector<std::vector<RecordingContext::Call>> Headings() const
    {
        std::vector<std::vector<RecordingContext::Call>> headings;
        for (const auto& calls : Pages) {
            // A page without a heading still gets an empty entry, which keeps the indexes in step
            // with Pages. Headings are recognised by their bold weight alone.
            headings.emplace_back();
            for (const auto& call : TextsIn(calls))
                if (call.SelectedFont.Description.Weight == FW_BOLD)
                    headings.back().push_back(call);
        }
        return headings;
    }

    QWidget Owner;
    Rect TextArea;
    std::vector<MessageBoxCall> Boxes;
    // Declared after Boxes and so destroyed before it; the callback set here writes to that
    // vector.
    MessageBoxAnswerer BoxAnswerer;
    MessageBeepListener BeepListener;
};

TEST_F(PrintInterpretationTest, HeadsTheRunsOfTheFourteenthOfMarch)
{
    UsePrinter(Letter300);
    Settings->DaysInView = 7;
    // Born 17 January 1960: 14 and 15 March 1994 share their phases, 16 March is
    // a critical day and 17 to 20 March share theirs again.
    const DayNumber first = DayNumberOf(1994, 3, 14);
    // These two assertions check the premise about the birth date. 16 March 1994 is 12477 days
    // after 17 January 1960, and 12477 = 542 * 23 + 11, which is the critical day 11 of the 23-day
    // physical cycle.
    ASSERT_EQ(AttributeIndexOf(CyclePhases(first, Position.BirthDate)),
              AttributeIndexOf(CyclePhases(first + 1, Position.BirthDate)));
    ASSERT_NE(AttributeIndexOf(CyclePhases(first + 1, Position.BirthDate)),
              AttributeIndexOf(CyclePhases(first + 2, Position.BirthDate)));
    ASSERT_TRUE(Print(PrintInterpretationOnly, PrintFullPage));
    const auto headings = Headings();
    ASSERT_EQ(headings.size(), 1u);
    ASSERT_EQ(headings[0].size(), 3u) << Dc.Dump();
    // The year stands in the first heading and is dropped from the two after it.
    EXPECT_EQ(headings[0][0].Text, "Mon 14 - Tue 15 March 1994");
    EXPECT_EQ(headings[0][1].Text, "Wed 16 March");
    EXPECT_EQ(headings[0][2].Text, "Thu 17 - Sun 20 March");
    // The text starts half a line below the top of the text area, set in Times.
    const auto texts = TextsIn(Pages[0]);
    const LogFont& body = texts[1].SelectedFont.Description;
    EXPECT_EQ(body.FaceName, "Times");
    EXPECT_EQ(body.Height, 48);
    EXPECT_EQ(body.Width, 16);
    EXPECT_EQ(body.PitchAndFamily, 18);
    // The bounds accept any offset of less than one line of 48 dots; half a line, 24, lies between
    // them.
    EXPECT_GT(headings[0][0].Points[0].y, TextArea.top);
    EXPECT_LT(headings[0][0].Points[0].y, TextArea.top + 48);
    EXPECT_EQ(texts[1].BackgroundMode, OPAQUE);
    EXPECT_EQ(texts[1].BackgroundColour, RGB(255, 255, 255));
    EXPECT_EQ(texts[1].TextColour, Settings->PrintColours[10]);
    EXPECT_EQ(Printer.TextColumns, 2);
    // The context must get its stock font back, so that none of the fonts used for the text stays
    // selected after printing.
    EXPECT_EQ(Dc.CurrentFont(), GetStockFont(StockObject::SystemFont));
}

TEST_F(PrintInterpretationTest, ASingleBlockForAViewOfTheSamePhases)
{
    UsePrinter(Letter300);
    Settings->DaysInView = 7;
    // Days 2 to 8 lie within the first ten days of life, when all three cycles are positive, so
    // the week makes one run.
    Position.BirthDate = DayNumberOf(1994, 3, 12); // 14 to 20 March are days 2 to 8 of life
    ASSERT_TRUE(Print(PrintChartAndInterpretation, PrintHalfPage));
    const auto headings = Headings();
    ASSERT_EQ(headings.size(), 1u);
    ASSERT_EQ(headings[0].size(), 1u);
    EXPECT_EQ(headings[0][0].Text, "Mon 14 - Sun 20 March 1994");
    EXPECT_GT(headings[0][0].Points[0].y, TextArea.top); // in the lower half, below the chart
    EXPECT_EQ(TextArea.top, 1575);
}

TEST_F(PrintInterpretationTest, TwoColumnsOnPaperWiderThanSixInches)
{
    UsePrinter(Letter300); // 7.5 inches between the margins
    Settings->DaysInView = 90;
    ASSERT_TRUE(Print(PrintInterpretationOnly, PrintFullPage));
    EXPECT_EQ(Printer.TextColumns, 2);
    ASSERT_GE(Pages.size(), 2u);
    const int gap = 96;
    // The space from 75 to 2325 less the gap of 96 is halved: the first column ends at (75 + 2325
    // - 96) / 2 = 1152 and the second starts at 1248.
    const int firstRight = (2400 + 75 - 75 - gap) / 2;
    std::set<int> lefts;
    for (const auto& call : TextsIn(Pages[0])) {
        // The width is measured again with the font the text was drawn in. Pages holds copies of
        // the recorded calls, so selecting fonts here does not change what is being examined.
        const Size extent = [&] {
            Dc.SelectObject(call.SelectedFont);
            return Dc.GetTextExtent(call.Text);
        }();
        const bool second = call.Points[0].x > firstRight;
        const int right = second ? 2325 : firstRight;
        // With left and top alignment the recorded x is the text's left edge, so x plus the extent
        // is its right edge. Other alignments would make that sum meaningless.
        if (call.Align == (TA_LEFT | TA_TOP) && !call.Text.empty()) {
            EXPECT_LE(call.Points[0].x + extent.cx, right) << call.Text;
            lefts.insert(second ? 2 : 1);
        }
    }
    // Without this the edge checks would also pass if one column had stayed empty.
    EXPECT_EQ(lefts, (std::set<int>{1, 2}));
    // Every full page is finished with its furniture before the next one.
    for (std::size_t i = 0; i + 1 < Pages.size(); ++i) {
        // The last page is left out of the loop, since finishing it is the caller's task and Print
        // records it before that.
        const auto texts = TextsIn(Pages[i]);
        EXPECT_EQ(texts.back().Text, "Ondulor V1.2");
    }
}

TEST_F(PrintInterpretationTest, OneColumnOnSixInchesAndNewPagesBelowTheTitle)
{
    PrinterPage page = Letter300;
    page.Width = 1800 + 150; // exactly six inches between the margins
    UsePrinter(page);
    Settings->DaysInView = 90;
    ASSERT_TRUE(Print(PrintInterpretationOnly, PrintFullPage));
    EXPECT_EQ(Printer.TextColumns, 1);
    ASSERT_GE(Pages.size(), 2u);
    const auto headings = Headings();
    // Every heading stands an average character in from the left margin.
    const auto body = TextsIn(Pages[0])[1].SelectedFont;
    Dc.SelectObject(body);
    const int aveW = Dc.GetTextMetrics().tmAveCharWidth;
    for (const auto& onPage : headings)
        for (const auto& heading : onPage)
            EXPECT_EQ(heading.Points[0].x, 75 + aveW) << heading.Text;
    // On a later page the text starts half a line below the title band.
    const int th = TitleFontHeight(Printer, *Settings);
    // Index 1 is the second page, the first that begins without a page start made by the caller.
    const auto later = headings[1];
    ASSERT_FALSE(later.empty());
    EXPECT_GT(later[0].Points[0].y, 75 + th);
    EXPECT_LT(later[0].Points[0].y, 75 + th + 48);
    EXPECT_EQ(Printer.PageNumber, static_cast<int>(Pages.size()));
    // The last page is not ended by the text printing, so there is one page end fewer than there
    // are pages.
    EXPECT_EQ(std::count(Events.begin(), Events.end(), "end page"), static_cast<long>(Pages.size() - 1));
}

TEST_F(PrintInterpretationTest, OnLaterPagesTheTextStopsAboveTheFooterBox)
{
    // A5 in one column, with a bottom margin at which a run ends right at the
    // foot of a later page.
    const PrinterPage a5{300, 300, 1598, 2330, {75, 75, 75, 205}};
    UsePrinter(a5);
    // Ninety days are enough to fill at least three pages, so that page ends are met more than
    // once.
    Settings->DaysInView = 90;
    ASSERT_TRUE(Print(PrintInterpretationOnly, PrintFullPage));
    EXPECT_EQ(Printer.TextColumns, 1);
    ASSERT_GE(Pages.size(), 3u);
    // The footer box sits on the bottom margin: 2330 - 205 = 2125, less the footer's height, is
    // the lowest edge the text may reach.
    const int footerTop = a5.Height - a5.Margins[BottomMargin] - FooterHeight(Printer);
    for (std::size_t i = 0; i < Pages.size(); ++i) {
        for (const auto& call : TextsIn(Pages[i])) {
            // Body text is told apart by its typeface; text in other faces is not held to this
            // limit.
            if (call.SelectedFont.Description.FaceName != "Times")
                continue;
            Dc.SelectObject(call.SelectedFont);
            // The recorded y is the top of the line, so the line height is added to get its foot,
            // which may touch the box but not enter it.
            EXPECT_LE(call.Points[0].y + Dc.GetTextMetrics().tmHeight, footerTop)
                << "page " << i + 1 << ": " << call.Text;
        }
    }
}

TEST_F(PrintInterpretationTest, BesideAQuarterChartTheLeftColumnStartsBelowIt)
{
    UsePrinter(Letter300);
    Settings->DaysInView = 30;
    ASSERT_TRUE(Print(PrintChartAndInterpretation, PrintQuarterPage));
    EXPECT_EQ(Printer.TextColumns, 2);
    // The paper is 2400 dots wide with equal side margins, so its middle, 1200, falls in the gap
    // between the columns.
    const int centre = 1200;
    for (const auto& call : TextsIn(Pages[0])) {
        if (call.Text.empty() || call.Align != (TA_LEFT | TA_TOP))
            continue;
        if (call.Points[0].x < centre)
            EXPECT_GE(call.Points[0].y, 1575) << call.Text; // below the chart
        else
            EXPECT_GE(call.Points[0].y, TextArea.top) << call.Text;
    }
}

TEST_F(PrintInterpretationTest, ABlockTallerThanAColumnStopsWithTheMessage)
{
    PrinterPage page = Letter300;
    page.Height = 600; // two inches of paper
    UsePrinter(page);
    Settings->DaysInView = 7;
    EXPECT_FALSE(Print(PrintInterpretationOnly, PrintFullPage));
    // The order matters: the job is aborted and ended before the beep and the box, so the document
    // is not left open while the message waits for an answer. The 48 is the value of
    // MB_ICONEXCLAMATION.
    EXPECT_EQ(Events, (std::vector<std::string>{"abort document", "end -2", "beep 48",
                                                std::string("box Ondulor: Print Error: ") + PageTooSmallText}));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Flags, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_TRUE(TextsIn(Pages.back()).empty()) << "nothing of the run is printed";
    // The stop leaves by an early return, and the font has to be restored on that path as well.
    EXPECT_EQ(Dc.CurrentFont(), GetStockFont(StockObject::SystemFont));
}

TEST_F(PrintInterpretationTest, AFailingPageEndAbandonsWithItsCode)
{
    UsePrinter(Letter300);
    // The text must overflow the first page, or no page end would take place for the failure to
    // show up in.
    Settings->DaysInView = 90;
    NewFrameAnswer = SP_OUTOFDISK;
    EXPECT_FALSE(Print(PrintInterpretationOnly, PrintFullPage));
    // The page number moves on and the messages are pumped before the failure ends the job. Its
    // own code is passed to the end, unlike the -2 of the other stops, and there is neither beep
    // nor box.
    EXPECT_EQ(Events, (std::vector<std::string>{"end page", "page 2", "pump", "abort document",
                                                "end " + std::to_string(SP_OUTOFDISK)}));
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(PrintInterpretationTest, ACancelAtAPageEndAbandonsQuietly)
{
    UsePrinter(Letter300);
    Settings->DaysInView = 90;
    CancelAtPump = true;
    EXPECT_FALSE(Print(PrintInterpretationOnly, PrintFullPage));
    // A cancel ends with the same -2 as a block that is too tall, so the missing box is what tells
    // the two apart.
    EXPECT_EQ(Events.back(), "end -2");
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(PrintInterpretationTest, AnUnreadableMessageFileAbandonsAfterItsOwnMessage)
{
    UsePrinter(Letter300);
    // Replaces the path given in SetUp, and has to do so before Print, which reads the
    // interpretation texts.
    Settings->MessageFilePath = "/nonexistent/Ondulor.dat";
    EXPECT_FALSE(Print(PrintInterpretationOnly, PrintFullPage));
    // Exactly one box means that winding up the job adds no second message to the one already
    // shown.
    ASSERT_EQ(Boxes.size(), 1u); // the reader's own message, none of ours
    EXPECT_NE(Boxes[0].Text, PageTooSmallText);
    EXPECT_EQ(Events.back(), "end -2");
}

} // namespace
