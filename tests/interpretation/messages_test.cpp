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
constexpr std::size_t LongestHeading = 31;

std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class ProgramMessagesTest : public testing::Test {
protected:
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
    ASSERT_EQ(Messages.size(), static_cast<std::size_t>(PhaseCombinationCount));
    std::set<int> indexes;
    std::set<std::string> texts;
    for (const SourceMessage& message : Messages) {
        SCOPED_TRACE(CombinationName(message.AttributeIndex));
        indexes.insert(message.AttributeIndex);
        texts.insert(message.Text);
        EXPECT_LT(LongestHeading + message.Text.size(), InterpretationBufferSize / 2);
        EXPECT_LT(LongestHeading + message.Text.size(), PrintedBlock * 3 / 4);
        // Paragraphs, each a single line, separated by one blank line.
        EXPECT_NE(message.Text.find("\r\n\r\n"), std::string::npos);
        EXPECT_EQ(message.Text.find("\r\n\r\n\r\n"), std::string::npos);
        for (std::size_t at = message.Text.find('\n'); at != std::string::npos; at = message.Text.find('\n', at + 1))
            EXPECT_EQ(message.Text[at - 1], '\r');
        EXPECT_NE(message.Text.front(), ' ');
        EXPECT_NE(message.Text.back(), ' ');
    }
    EXPECT_EQ(indexes.size(), Messages.size());
    EXPECT_EQ(texts.size(), Messages.size());
}

TEST_F(ProgramMessagesTest, CompiledFileReadsBackEveryMessageExactly)
{
    std::vector<FileMessage> toBuild;
    for (const SourceMessage& message : Messages)
        toBuild.push_back({message.AttributeIndex, message.Text});
    std::string error;
    const auto file = BuildMessageFile(toBuild, error);
    ASSERT_TRUE(file) << error;

    TempFolder folder;
    auto settings = std::make_unique<ChartSettings>();
    settings->MessageFilePath = (folder / "Ondulor.dat").string();
    WriteBytes(settings->MessageFilePath, *file);
    for (const SourceMessage& message : Messages) {
        std::vector<char> destination(InterpretationBufferSize - LongestHeading);
        ASSERT_EQ(ReadMessageFile(*settings, message.AttributeIndex, destination), MessageReadOutcome::Success);
        EXPECT_EQ(std::string(destination.data()), message.Text) << CombinationName(message.AttributeIndex);
    }
}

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
