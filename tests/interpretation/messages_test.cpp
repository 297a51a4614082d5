// The program's own messages: the real source compiles, every combination has a
// distinct, well-formed text of a size that fits the window and the printout, and
// the file the build made reads back exactly.

#include "interpretation/attributeindex.h"
#include "interpretation/interpretationtext.h"
#include "interpretation/messagefilereader.h"
#include "tests/interpretation/messagefiletestfiles.h"
#include "tests/support/tempfolder.h"
#include "tools/messagecompiler/messagefilebuilder.h"
#include "tools/messagecompiler/messagesource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Room for the text of a printed run: a block of 2048 bytes with a heading of
// its own; the messages keep well below it.
constexpr std::size_t PrintedBlock = 2048;
// Characters set aside for a heading, both in the size limits and in the room for reading a
// message back.
constexpr std::size_t LongestHeading = 31;

// Binary mode keeps line ends as stored, which the checks for \r\n and the byte comparison rely
// on. A file that cannot be opened gives an empty string.
std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class ProgramMessagesTest : public testing::Test {
protected:
    // Parses the source afresh for each test. A fatal failure here keeps the test body from
    // running, so the tests can take Messages as completely parsed.
    void SetUp() override
    {
        const std::string source = FileText(ONDULOR_MESSAGE_SOURCE);
        ASSERT_FALSE(source.empty());
        SourceError error;
        ASSERT_TRUE(ParseMessageSource(source, Messages, error)) << error.Line << ": " << error.Text;
    }

    std::vector<SourceMessage> Messages;
};

TEST_F(ProgramMessagesTest, EveryCombinationHasOneDistinctWellFormedMessage)
{
    // The count alone would allow one combination twice and another not at all. The two sets drop
    // duplicates, so their sizes at the end settle that.
    ASSERT_EQ(Messages.size(), static_cast<std::size_t>(PhaseCombinationCount));
    std::set<int> indexes;
    std::set<std::string> texts;
    for (const SourceMessage& message : Messages) {
        SCOPED_TRACE(CombinationName(message.AttributeIndex));
        indexes.insert(message.AttributeIndex);
        texts.insert(message.Text);
        // The tighter of the two limits applies. Three quarters of the printed block are 1536, so
        // with the heading of 31 a text may have at most 1504 bytes.
        EXPECT_LT(LongestHeading + message.Text.size(), InterpretationBufferSize / 2);
        EXPECT_LT(LongestHeading + message.Text.size(), PrintedBlock * 3 / 4);
        // Paragraphs, each a single line, separated by one blank line.
        EXPECT_NE(message.Text.find("\r\n\r\n"), std::string::npos);
        EXPECT_EQ(message.Text.find("\r\n\r\n\r\n"), std::string::npos);
        // Visits each line feed in turn; one without a carriage return before it fails.
        for (std::size_t at = message.Text.find('\n'); at != std::string::npos; at = message.Text.find('\n', at + 1))
            EXPECT_EQ(message.Text[at - 1], '\r');
        EXPECT_NE(message.Text.front(), ' ');
        EXPECT_NE(message.Text.back(), ' ');
    }
    EXPECT_EQ(indexes.size(), Messages.size());
    EXPECT_EQ(texts.size(), Messages.size());
}

// The texts are true to the cycle arithmetic and each stands alone. How often
// a combination comes and how long a low half lasts are counted here from the
// phases themselves, over a century of days.
TEST_F(ProgramMessagesTest, TextsAreTrueToTheCyclesAndStandAlone)
{
    constexpr DayNumber Birth = 1;
    constexpr int Century = 36525;
    // Counts the days of each combination, with the attribute index itself as position. Indexes
    // that are not combinations stay at 0.
    std::vector<int> daysOf(AttributeIndexCount, 0);
    for (DayNumber day = Birth; day < Birth + Century; ++day)
        ++daysOf[static_cast<std::size_t>(AttributeIndexOf(CyclePhases(day, Birth)))];
    // Counts Negative days in a row, and a day in another phase sets the run back to 0. Two
    // periods are walked so that a low half lying across the end of the first is still counted
    // whole.
    int longestIntellectualLow = 0;
    for (int run = 0, day = 0; day < 2 * CyclePeriods[3]; ++day) {
        run = CyclePhases(Birth + day, Birth)[3] == CyclePhase::Negative ? run + 1 : 0;
        longestIntellectualLow = std::max(longestIntellectualLow, run);
    }
    // The cases below speak of sixteen days, so a change in the cycle arithmetic stops the test
    // before they are judged.
    ASSERT_EQ(longestIntellectualLow, 16);
    // Compares with an even share without dividing: 36525 / 81 is about 450.9, so 451 days are
    // enough and 450 are not.
    const auto commonerThanMost = [&](int index) { return daysOf[static_cast<std::size_t>(index)] * 81 >= Century; };

    // Returns a copy of the text, or an empty string when no message has the index.
    const auto text = [&](int index) {
        for (const SourceMessage& message : Messages)
            if (message.AttributeIndex == index)
                return message.Text;
        return std::string();
    };
    // Pairs a phrase that must not occur with the calculated fact that would make it false.
    struct Case {
        const char* What;
        int Index;
        bool Holds; // the arithmetic that makes the phrase untrue
        const char* Phrase;
    };
    const int allPositive = AttributeIndexOf(CyclePhase::Positive, CyclePhase::Positive, CyclePhase::Positive,
                                             CyclePhase::Positive);
    const int intellectCrossing = AttributeIndexOf(CyclePhase::Positive, CyclePhase::Positive, CyclePhase::Critical,
                                                   CyclePhase::Negative);
    const int intellectLow = AttributeIndexOf(CyclePhase::Positive, CyclePhase::Positive, CyclePhase::Negative,
                                              CyclePhase::Negative);
    const int doubleCritical = AttributeIndexOf(CyclePhase::Positive, CyclePhase::Critical, CyclePhase::Negative,
                                                CyclePhase::Critical);
    // The limits follow the wording: a low half of more than 2 days contradicts "in a day or two",
    // and one of more than 7 contradicts "later in the week". Sixteen exceeds both. The last case
    // needs no arithmetic, since "Another" points to a text the reader has not seen.
    const std::vector<Case> cases = {
        {"all positive comes on more days than most combinations", allPositive, commonerThanMost(allPositive),
         "not common"},
        {"an intellectual crossing may begin sixteen low days", intellectCrossing, longestIntellectualLow > 2,
         "in a day or two"},
        {"the intellectual low half lasts up to sixteen days", intellectLow, longestIntellectualLow > 7,
         "later in the week"},
        {"a text shown alone follows no other", doubleCritical, true, "Another"},
    };
    for (const Case& c : cases) {
        // The premise comes first, because if it no longer held, the phrase might be true and its
        // absence would prove nothing.
        ASSERT_TRUE(c.Holds) << c.What;
        EXPECT_EQ(text(c.Index).find(c.Phrase), std::string::npos) << c.What << ": " << text(c.Index);
    }
    // The program calls the fourth cycle Intuitional, in every text.
    for (const SourceMessage& message : Messages)
        EXPECT_EQ(message.Text.find("intuitive cycle"), std::string::npos) << CombinationName(message.AttributeIndex);
}

// Takes the real texts through the builder, the disk and the reader, so the two sides have to
// agree on layout and scrambling.
TEST_F(ProgramMessagesTest, CompiledFileReadsBackEveryMessageExactly)
{
    std::vector<FileMessage> toBuild;
    for (const SourceMessage& message : Messages)
        toBuild.push_back({message.AttributeIndex, message.Text});
    std::string error;
    const auto file = BuildMessageFile(toBuild, error);
    ASSERT_TRUE(file) << error;

    TempFolder folder;
    // Shared by all the reads below; the first one loads the index and the others use it.
    auto settings = std::make_unique<ChartSettings>();
    settings->MessageFilePath = (folder / "Ondulor.dat").string();
    WriteBytes(settings->MessageFilePath, *file);
    for (const SourceMessage& message : Messages) {
        // The room left once the heading is in the buffer. A new vector for each message keeps a
        // former text from passing as the present one.
        std::vector<char> destination(InterpretationBufferSize - LongestHeading);
        ASSERT_EQ(ReadMessageFile(*settings, message.AttributeIndex, destination), MessageReadOutcome::Success);
        // The string ends at the first zero byte, so a shortened message or a misplaced zero shows
        // as a difference.
        EXPECT_EQ(std::string(destination.data()), message.Text) << CombinationName(message.AttributeIndex);
    }
}

// Builds the file again in memory and compares it byte for byte with the one from the build. It
// fails when that file is absent, out of date with the source or laid out differently, and it
// relies on the builder giving the same bytes for the same messages.
TEST_F(ProgramMessagesTest, BuildPutsTheCompiledFileBesideTheProgram)
{
    std::vector<FileMessage> toBuild;
    for (const SourceMessage& message : Messages)
        toBuild.push_back({message.AttributeIndex, message.Text});
    std::string error;
    const auto file = BuildMessageFile(toBuild, error);
    ASSERT_TRUE(file) << error;
    const std::string built = FileText(ONDULOR_MESSAGE_FILE);
    EXPECT_EQ(built, std::string(file->begin(), file->end()));
}

} // namespace
