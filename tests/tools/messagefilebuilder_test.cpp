/*
 * Checks the message file builder by reading its output back: the index is unscrambled, an entry
 * gives offset and length, and the message found there is unscrambled in turn. One test compares
 * stored bytes directly, so that a matching mistake in scrambling and unscrambling cannot hide.
 * The remaining tests probe the limits of index, length and offset.
 */
#include "tools/messagecompiler/messagefilebuilder.h"

#include "interpretation/messagescrambling.h"

#include <gtest/gtest.h>

#include <span>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct PlainEntry {
    std::uint16_t Offset;
    std::uint16_t Length;
};

// Takes the file by value because the index is unscrambled in place. An entry has four bytes,
// offset then length, so entry 85 is read at bytes 340 and 342.
PlainEntry EntryOf(std::vector<std::uint8_t> file, int k)
{
    std::span<std::uint8_t> index(file.data(), MessageIndexBytes);
    UnscrambleIndex(index);
    return {ReadLittleEndian16(index, 4 * static_cast<std::size_t>(k)),
            ReadLittleEndian16(index, 4 * static_cast<std::size_t>(k) + 2)};
}

std::string MessageAt(const std::vector<std::uint8_t>& file, PlainEntry entry)
{
    std::vector<std::uint8_t> bytes(file.begin() + entry.Offset, file.begin() + entry.Offset + entry.Length);
    // The offset is needed as well as the bytes, since the chain starts from its low byte.
    UnscrambleMessage(bytes, entry.Offset);
    return {bytes.begin(), bytes.end()};
}

TEST(MessageFileBuilderTest, LaysOutMessagesBehindTheIndexInTheGivenOrder)
{
    std::string error;
    const auto file = BuildMessageFile({{85, "all critical"}, {0, ""}, {2, "third"}}, error);
    ASSERT_TRUE(file) << error;
    // The index takes 1024 bytes, "all critical" 12 and "third" 5; the empty message adds none.
    EXPECT_EQ(file->size(), 1024u + 12u + 5u);

    const PlainEntry first = EntryOf(*file, 85);
    EXPECT_EQ(first.Offset, 1024);
    EXPECT_EQ(first.Length, 12);
    EXPECT_EQ(MessageAt(*file, first), "all critical");
    EXPECT_EQ(EntryOf(*file, 0).Length, 0);
    EXPECT_EQ(MessageAt(*file, EntryOf(*file, 2)), "third");
    // 1024 + 12 + 0: messages lie in the order given, not by index, so 85 comes before 2.
    EXPECT_EQ(EntryOf(*file, 2).Offset, 1036);
    EXPECT_EQ(EntryOf(*file, 1).Offset, NoMessageOffset);
    EXPECT_EQ(EntryOf(*file, 255).Offset, NoMessageOffset);
}

TEST(MessageFileBuilderTest, StoresMessagesChainedFromTheLowByteOfTheirOffset)
{
    std::string error;
    const auto file = BuildMessageFile({{0, std::string(5, 'x')}, {1, "Sun"}}, error);
    ASSERT_TRUE(file) << error;
    // "Sun" at 1029: 'S' ^ 0x05, then each byte XOR the stored one before it.
    EXPECT_EQ((*file)[1029], 0x56);
    // 'u' is 0x75, and 0x75 ^ 0x56 = 0x23; then 'n' gives 0x6E ^ 0x23 = 0x4D.
    EXPECT_EQ((*file)[1030], 0x23);
    EXPECT_EQ((*file)[1031], 0x4D);
}

struct BuildErrorCase {
    const char* Name;
    std::vector<FileMessage> Messages;
    std::string Fragment;
};

// GoogleTest finds this by its name and argument type and prints the row's name in place of its
// raw bytes.
void PrintTo(const BuildErrorCase& row, std::ostream* out) { *out << row.Name; }

class MessageFileBuilderErrorTest : public testing::TestWithParam<BuildErrorCase> {};

TEST_P(MessageFileBuilderErrorTest, RefusesWhatTheFormatCannotHold)
{
    std::string error;
    EXPECT_FALSE(BuildMessageFile(GetParam().Messages, error));
    EXPECT_NE(error.find(GetParam().Fragment), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MessageFileBuilderErrorTest,
    testing::Values(
        BuildErrorCase{"IndexTooLarge", {{256, "x"}}, "outside 0..255"},
        BuildErrorCase{"NegativeIndex", {{-1, "x"}}, "outside 0..255"},
        BuildErrorCase{"TwoMessagesForOneIndex", {{3, "a"}, {3, "b"}}, "has two messages"},
        BuildErrorCase{"MessageTooLong", {{0, std::string(65536, 'x')}}, "longer than 65535"},
        // 64511 bytes behind the index reach byte 65535, where no message may begin.
        BuildErrorCase{"BeginsBeyondTheOffsetRange", {{0, std::string(64511, 'x')}, {1, "y"}},
                       "would begin at byte 65535"}),
    [](const testing::TestParamInfo<BuildErrorCase>& info) { return std::string(info.param.Name); });

TEST(MessageFileBuilderTest, LastMessageMayBeginAtTheLastReachableByte)
{
    std::string error;
    const auto file = BuildMessageFile({{0, std::string(64510, 'x')}, {1, "tail"}}, error);
    ASSERT_TRUE(file) << error;
    // 1024 + 64510 = 65534. Only the beginning has to stay in range: the four bytes of "tail" run
    // on past 65535.
    EXPECT_EQ(EntryOf(*file, 1).Offset, 65534);
    EXPECT_EQ(MessageAt(*file, EntryOf(*file, 1)), "tail");
}

} // namespace
