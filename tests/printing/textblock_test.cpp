/*
 * Checks how LayOutTextBlock breaks and places text by letting it draw into a recording context
 * and reading back the recorded TextOut calls. The fixture takes the style's measures from the
 * context's own font metrics, so the expected positions follow from those and not from fixed pixel
 * numbers. Most line-break checks go one way: a sample text is measured, ColumnFor turns that
 * width into a column, and BodyLines lays the text out and returns the lines after the heading.
 * The last tests use words and columns where breaking at spaces is not enough.
 */
#include "printing/textblock.h"

#include "tests/support/recordingcontext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kind = RecordingContext::Kind;

class TextBlockTest : public testing::Test {
protected:
    TextBlockTest()
    {
        Dc.SetDeviceCaps(LOGPIXELSX, 300);
        Dc.SetDeviceCaps(LOGPIXELSY, 300);
        LogFont text;
        text.Height = 48;
        text.Width = 16;
        // Variable pitch gives characters different widths, which the cases with narrow and wide
        // words rely on.
        text.PitchAndFamily = VARIABLE_PITCH | FF_ROMAN;
        text.FaceName = "Times";
        Style.TextFont = CreateFontIndirect(text);
        // Only the weight changes, and only after the text font is made, so the two fonts differ
        // in nothing but boldness.
        text.Weight = FW_BOLD;
        Style.HeadingFont = CreateFontIndirect(text);
        // The metrics are those of the selected font, so the text font must be selected before
        // they are read.
        Dc.SelectObject(Style.TextFont);
        const TextMetrics m = Dc.GetTextMetrics();
        Style.LineHeight = m.tmHeight + m.tmExternalLeading;
        Style.AverageWidth = m.tmAveCharWidth;
        Style.MaximumWidth = m.tmMaxCharWidth;
    }

    // Selects the text font first, since an extent depends on the font in the context, and leaves
    // it selected.
    int Width(const std::string& text)
    {
        Dc.SelectObject(Style.TextFont);
        return Dc.GetTextExtent(text).cx;
    }

    // A column at (100, 200) whose lines after the heading hold avail pixels.
    Rect ColumnFor(int avail) const
    {
        // Inverts the layout's margins: body lines start one average and one maximum width in from
        // the left, and one maximum width stays free on the right. What remains between them is
        // exactly avail.
        return {100, 200, 100 + avail + Style.AverageWidth + 2 * Style.MaximumWidth, 5000};
    }

    // The lines drawn after the heading and its blank line.
    std::vector<std::string> BodyLines(const std::string& text, const Rect& column)
    {
        // Drops the calls of earlier layouts, so that the first two recorded are this text's
        // heading and blank line.
        Dc.Clear();
        LayOutTextBlock(Dc, text, column, Style, TextBlockMode::Draw);
        std::vector<std::string> lines;
        const auto calls = Dc.Calls(Kind::TextOut);
        // The blank line is recorded too, as a TextOut of an empty text, hence two calls to skip.
        // The text passed in must therefore begin with a heading and a blank line.
        for (std::size_t i = 2; i < calls.size(); ++i)
            lines.push_back(calls[i].Text);
        return lines;
    }

    RecordingContext Dc;
    TextBlockStyle Style;
};

TEST_F(TextBlockTest, HeadingInBoldThenAHangingIndent)
{
    const Rect column = ColumnFor(1500);
    const int h = LayOutTextBlock(Dc, "Mon 14 March 1994\r\n\r\nFirst line", column, Style, TextBlockMode::Draw);
    const auto calls = Dc.Calls(Kind::TextOut);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].Text, "Mon 14 March 1994");
    EXPECT_EQ(calls[0].SelectedFont, Style.HeadingFont);
    EXPECT_EQ(calls[0].Points[0], (Point{100 + Style.AverageWidth, 200}));
    EXPECT_EQ(calls[1].Text, "");
    EXPECT_EQ(calls[1].Points[0], (Point{100 + Style.AverageWidth + Style.MaximumWidth, 200 + Style.LineHeight / 4}));
    EXPECT_EQ(calls[2].Text, "First line");
    EXPECT_EQ(calls[2].SelectedFont, Style.TextFont);
    EXPECT_EQ(calls[2].Points[0],
              (Point{100 + Style.AverageWidth + Style.MaximumWidth, 200 + Style.LineHeight / 4 + Style.LineHeight}));
    // The heading moves the position down by only a quarter line; the blank line and the body line
    // add a full one each.
    EXPECT_EQ(h, Style.LineHeight / 4 + 2 * Style.LineHeight);
    EXPECT_EQ(Dc.CurrentFont(), Style.TextFont);
}

TEST_F(TextBlockTest, MeasuringDrawsNothingAndGivesTheSameHeight)
{
    const std::string text = "Tue 15 - Thu 17 March\r\n\r\n" + std::string(40, 'w') + " and some words after it, "
                             "enough for a few lines of a narrow column.";
    const Rect column = ColumnFor(600);
    const int measured = LayOutTextBlock(Dc, text, column, Style, TextBlockMode::Measure);
    EXPECT_TRUE(Dc.Calls(Kind::TextOut).empty());
    EXPECT_EQ(LayOutTextBlock(Dc, text, column, Style, TextBlockMode::Draw), measured);
    // More than three line heights needs the blank line and at least two body lines, which proves
    // that the text really wrapped.
    EXPECT_GT(measured, 3 * Style.LineHeight);
}

struct BreakCase {
    const char* Name;
    const char* Words;     // the message after the heading
    // Measured at run time to set the column width; it need not be part of Words.
    const char* FitsLine;  // the text that exactly fills a line
    int Slack;             // pixels added to that width
    std::vector<std::string> Lines;
};

std::ostream& operator<<(std::ostream& out, const BreakCase& c)
{
    return out << c.Name;
}

class LineBreakTest : public TextBlockTest, public testing::WithParamInterface<BreakCase> {};

TEST_P(LineBreakTest, BreaksAfterTheLastWordThatFits)
{
    const BreakCase& c = GetParam();
    const Rect column = ColumnFor(Width(c.FitsLine) + c.Slack);
    EXPECT_EQ(BodyLines(std::string("Head\r\n\r\n") + c.Words, column), c.Lines);
}

// "LastWordOnItsOwnLine" leaves room for all but the last letter, and the word must move down
// whole instead of being split. In "TwoSpaces" the second space makes "abc  abc" too wide, so the
// line breaks there and keeps the first space: "abc ".
INSTANTIATE_TEST_SUITE_P(
    Rule, LineBreakTest,
    testing::Values(BreakCase{"ExactFit", "abc abc abc", "abc abc", 0, {"abc abc", "abc"}},
                    BreakCase{"OnePixelShort", "abc abc abc", "abc abc", -1, {"abc", "abc", "abc"}},
                    BreakCase{"WholeMessageFits", "abc abc abc", "abc abc abc", 0, {"abc abc abc"}},
                    BreakCase{"LastWordOnItsOwnLine", "abc abc abc", "abc abc ab", 0, {"abc abc", "abc"}},
                    BreakCase{"LineBreaksOfTheText", "abc\r\nabc abc", "abc abc abc", 0, {"abc", "abc abc"}},
                    BreakCase{"BlankLineKept", "abc\r\n\r\nabc", "abc abc abc", 0, {"abc", "", "abc"}},
                    // Many words to a line, narrower and wider than the average.
                    BreakCase{"ManyNarrowWords", "i i i i i i i i i i i i i i i i i i i i", "i i i i i i i i i i i i", 0,
                              {"i i i i i i i i i i i i", "i i i i i i i i"}},
                    BreakCase{"ManyWideWords", "WW WW WW WW WW WW WW WW", "WW WW WW", 0,
                              {"WW WW WW", "WW WW WW", "WW WW"}},
                    // Only the space the line breaks at is left out.
                    BreakCase{"TwoSpaces", "abc  abc abc", "abc abc", 0, {"abc ", "abc abc"}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TextBlockTest, AWordLongerThanTheLineIsBrokenWithoutLoss)
{
    const std::string word = "Pneumonoultramicroscopicsilicovolcanoconiosis";
    const int avail = Width("Pneumono") + 1;
    // The short "A" comes first to show that the long word starts on a line of its own and does
    // not fill up the rest of the first.
    const auto lines = BodyLines("Head\r\n\r\nA " + word, ColumnFor(avail));
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines.front(), "A");
    EXPECT_EQ(lines[1], "Pneumono");
    std::string joined;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_FALSE(lines[i].empty());
        EXPECT_LE(Width(lines[i]), avail) << lines[i];
        // Each piece but the last is as long as fits.
        if (i + 1 < lines.size()) {
            // Adding the next piece's first character must overflow the line; otherwise the word
            // was cut too early.
            EXPECT_GT(Width(lines[i] + lines[i + 1].front()), avail) << lines[i];
        }
        joined += lines[i];
    }
    EXPECT_EQ(joined, word);
}

TEST_F(TextBlockTest, ALineTooNarrowForOneCharacterStillLosesNothing)
{
    // The body would start right at the column's right edge, so the width left for it is negative.
    // The layout must still put at least one character on a line, or it would never get through
    // the text.
    const Rect column{0, 0, Style.AverageWidth + Style.MaximumWidth, 1000}; // no room at all
    LayOutTextBlock(Dc, "H\r\n\r\nab c", column, Style, TextBlockMode::Draw);
    std::string joined;
    for (const auto& call : Dc.Calls(Kind::TextOut))
        joined += call.Text;
    // The heading is included, the blank line adds nothing, and the space is gone because the line
    // breaks there.
    EXPECT_EQ(joined, "Habc");
}

} // namespace
