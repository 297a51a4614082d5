/*
 * Runs ReadMessageFile against message files written into a temporary folder and checks the
 * outcome together with the text left in the destination. A test puts bytes at the path held in
 * the settings, asks for an attribute index through the fixture's Read, and may then change or
 * remove the file and ask again. The settings keep the index once it has been loaded, so the order
 * of reads within a test matters. A parameterised part works through the lengths, offsets and
 * rooms at which a message gets cut short or refused.
 */
#include "interpretation/messagefilereader.h"

#include "interpretation/messagescrambling.h"
#include "tests/interpretation/messagefiletestfiles.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

class MessageFileReaderTest : public testing::Test {
protected:
    // Nothing exists at this path until a test calls Write, so a test that reads first meets a
    // missing file.
    void SetUp() override { Settings->MessageFilePath = Path(); }

    std::string Path() const { return (Folder / "Ondulor.dat").string(); }
    void Write(const std::vector<std::uint8_t>& bytes) const { WriteBytes(Path(), bytes); }

    // The text read for attributeIndex with the given room; outcome tells how it went.
    std::string Read(int attributeIndex, std::size_t room, MessageReadOutcome& outcome)
    {
        // One character more than the room, for the closing zero. The '#' filling makes a
        // forgotten zero visible: the search below would then run to the end of the vector.
        std::vector<char> destination(room + 1, '#');
        outcome = ReadMessageFile(*Settings, attributeIndex, destination);
        const auto end = std::find(destination.begin(), destination.end(), '\0');
        EXPECT_NE(end, destination.end()) << "no zero byte within the room";
        return {destination.begin(), end};
    }

    TempFolder Folder;
    // Carries the loaded index and its flag from one Read to the next; a new fixture for each test
    // starts without them.
    std::unique_ptr<ChartSettings> Settings = std::make_unique<ChartSettings>();
};

TEST_F(MessageFileReaderTest, ReadsEveryMessageOfAWellFormedFile)
{
    Write(NumberedMessageFile());
    // The indexes are packed from two-bit phases of 0 to 2: 21 is 1 + 4 + 16, 85 has all four
    // phases at 1, 128 has only the highest at 2, and 170 has all four at 2.
    for (int k : {0, 1, 2, 4, 21, 85, 128, 170}) {
        MessageReadOutcome outcome{};
        EXPECT_EQ(Read(k, 4095, outcome), NumberedMessage(k)) << "attribute index " << k;
        EXPECT_EQ(outcome, MessageReadOutcome::Success);
    }
}

TEST_F(MessageFileReaderTest, UnscramblesWithTheStoredBytesAsRunningValue)
{
    // "Sun" at offset 1029 (low byte 5): 'S' ^ 5 = 0x56, 'u' ^ 0x56 = 0x23,
    // 'n' ^ 0x23 = 0x4D. A reader that chained through the plain bytes would read
    // the third byte as 0x4D ^ 'u' = '8'.
    std::vector<std::uint8_t> file = FileWithIndex({{7, 1029, 3}}, 1029);
    // FileWithIndex returned exactly 1029 bytes, so appending puts the first of these at offset
    // 1029, where the entry points.
    file.insert(file.end(), {0x56, 0x23, 0x4D});
    Write(file);
    MessageReadOutcome outcome{};
    EXPECT_EQ(Read(7, 4095, outcome), "Sun");
    EXPECT_EQ(outcome, MessageReadOutcome::Success);
}

TEST_F(MessageFileReaderTest, IndexScramblingChainsFromTheStartValue)
{
    // Offset 1029 and length 3 as entry 0: 05 04 03 00, stored as
    // 05^00^A7 = A2, 04^01^A2 = A7, 03^02^A7 = A6, 00^03^A6 = A5.
    std::vector<std::uint8_t> entry = {0x05, 0x04, 0x03, 0x00};
    ScrambleIndex(entry);
    EXPECT_EQ(entry, (std::vector<std::uint8_t>{0xA2, 0xA7, 0xA6, 0xA5}));
    // Undoing the chain needs the stored neighbour: A7 ^ 01 ^ A2 gives 04 back. Working in place,
    // the stored byte has to be kept before it is overwritten with the plain one.
    UnscrambleIndex(entry);
    EXPECT_EQ(entry, (std::vector<std::uint8_t>{0x05, 0x04, 0x03, 0x00}));
}

TEST_F(MessageFileReaderTest, ReadsTheIndexOnceEvenWhenTheFileChanges)
{
    Write(NumberedMessageFile());
    MessageReadOutcome outcome{};
    ASSERT_EQ(Read(0, 4095, outcome), NumberedMessage(0));
    // The rest of the test depends on the index being in memory, so it stops here if the first
    // read did not load it.
    ASSERT_TRUE(Settings->MessageIndexLoaded);
    const auto indexBefore = Settings->MessageIndex;

    // The same messages at the same places, but an index without attribute index
    // 0: a reader that read the index again would find no message.
    std::vector<std::uint8_t> changed = NumberedMessageFile();
    const std::vector<std::uint8_t> emptyIndex = FileWithIndex({}, 1024);
    // Overwrites just the first 1024 bytes. In the file, entry 0 now has offset 65535, while the
    // message itself still lies at 1024 and can be found through the remembered entry.
    std::copy(emptyIndex.begin(), emptyIndex.end(), changed.begin());
    Write(changed);

    EXPECT_EQ(Read(0, 4095, outcome), NumberedMessage(0));
    EXPECT_EQ(outcome, MessageReadOutcome::Success);
    EXPECT_EQ(Settings->MessageIndex[0].Offset, indexBefore[0].Offset);
    EXPECT_EQ(Settings->MessageIndex[0].Length, indexBefore[0].Length);
}

TEST_F(MessageFileReaderTest, MissingFileFailsEveryTimeUntilItIsBack)
{
    MessageReadOutcome outcome{};
    // The second attempt shows that a failed open leaves no state behind that would change the
    // next answer.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(Read(0, 4095, outcome), "");
        EXPECT_EQ(outcome, MessageReadOutcome::OpenError);
        EXPECT_FALSE(Settings->MessageIndexLoaded);
    }
    Write(NumberedMessageFile());
    EXPECT_EQ(Read(0, 4095, outcome), NumberedMessage(0));
    EXPECT_EQ(outcome, MessageReadOutcome::Success);
}

TEST_F(MessageFileReaderTest, FileRemovedAfterTheIndexGivesOpenErrorForTheMessage)
{
    Write(NumberedMessageFile());
    MessageReadOutcome outcome{};
    ASSERT_EQ(Read(0, 4095, outcome), NumberedMessage(0));
    std::filesystem::remove(Path());
    // The index is already in memory, so this failure comes from opening the file for the message
    // itself. The text is ignored, but Read still checks that a zero byte was written.
    Read(1, 4095, outcome);
    EXPECT_EQ(outcome, MessageReadOutcome::OpenError);
    Write(NumberedMessageFile());
    EXPECT_EQ(Read(1, 4095, outcome), NumberedMessage(1));
}

TEST_F(MessageFileReaderTest, FileShorterThanTheIndexGivesIndexErrorOnEveryRequest)
{
    std::vector<std::uint8_t> whole = NumberedMessageFile();
    // One byte less than the 1024 that the index takes up, the closest a file can come to having a
    // whole one.
    Write({whole.begin(), whole.begin() + 1023});
    MessageReadOutcome outcome{};
    for (int attempt = 0; attempt < 2; ++attempt) {
        Read(0, 4095, outcome);
        EXPECT_EQ(outcome, MessageReadOutcome::IndexError);
        EXPECT_FALSE(Settings->MessageIndexLoaded);
    }
    Write(whole);
    EXPECT_EQ(Read(0, 4095, outcome), NumberedMessage(0));
}

TEST_F(MessageFileReaderTest, EntryWithoutMessageFailsOnlyItsCombination)
{
    // Entry 1 keeps the filler offset 65535. That also lies beyond the end of this file, yet it
    // has to be reported as MissingMessage and not as ReadError.
    std::vector<std::uint8_t> file = FileWithIndex({{0, 1024, 3}, {2, 1027, 3}}, 1024);
    PutMessage(file, 1024, "abc");
    PutMessage(file, 1027, "def");
    Write(file);
    MessageReadOutcome outcome{};
    EXPECT_EQ(Read(1, 4095, outcome), "");
    EXPECT_EQ(outcome, MessageReadOutcome::MissingMessage);
    // The failure above must not discard the index or spoil its neighbours on either side.
    EXPECT_EQ(Read(0, 4095, outcome), "abc");
    EXPECT_EQ(Read(2, 4095, outcome), "def");
    EXPECT_EQ(outcome, MessageReadOutcome::Success);
}

// One row: an index entry, the file's length, the room, and what comes back.
struct LengthCase {
    const char* Name;
    std::uint16_t Offset;
    std::uint16_t Length;
    std::size_t FileSize;
    std::size_t Room;
    MessageReadOutcome Outcome;
    std::string Text;
};

// GoogleTest finds this by the argument's type and prints the row's name in place of its raw
// bytes.
void PrintTo(const LengthCase& row, std::ostream* out) { *out << row.Name; }

class MessageLengthTest : public MessageFileReaderTest, public testing::WithParamInterface<LengthCase> {};

TEST_P(MessageLengthTest, CountIsTheSmallestOfLengthRestOfFileAndRoom)
{
    const LengthCase& row = GetParam();
    const std::string stored = "The quick brown fox jumps over the lazy dog";
    std::vector<std::uint8_t> file = FileWithIndex({{5, row.Offset, row.Length}}, 1024);
    PutMessage(file, 1024, stored);
    // Cutting after scrambling leaves the earlier bytes readable, because each depends only on
    // those before it. With 1033 bytes, nine characters of the message remain.
    file.resize(row.FileSize);
    Write(file);
    MessageReadOutcome outcome{};
    EXPECT_EQ(Read(5, row.Room, outcome), row.Text);
    EXPECT_EQ(outcome, row.Outcome);
}

// The sentence has 43 characters and so ends at 1067. LengthPastEndOfFile gives min(400, 1033 -
// 1024, 4095) = 9, and LongerThanRoom gives min(43, 43, 9) = 9, both "The quick". An offset of
// exactly 1067 leaves a rest of 0 and still succeeds; from 1068 on it is a ReadError. The names
// become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Rows, MessageLengthTest,
    testing::Values(
        LengthCase{"WholeMessage", 1024, 43, 1067, 4095, MessageReadOutcome::Success,
                   "The quick brown fox jumps over the lazy dog"},
        LengthCase{"EmptyMessage", 1024, 0, 1067, 4095, MessageReadOutcome::Success, ""},
        LengthCase{"LengthPastEndOfFile", 1024, 400, 1033, 4095, MessageReadOutcome::Success, "The quick"},
        LengthCase{"LongerThanRoom", 1024, 43, 1067, 9, MessageReadOutcome::Success, "The quick"},
        LengthCase{"NoRoom", 1024, 43, 1067, 0, MessageReadOutcome::Success, ""},
        LengthCase{"OffsetAtEndOfFile", 1067, 10, 1067, 4095, MessageReadOutcome::Success, ""},
        LengthCase{"OffsetBeyondEndOfFile", 1068, 10, 1067, 4095, MessageReadOutcome::ReadError, ""},
        LengthCase{"OffsetFarBeyondEndOfFile", 60000, 10, 1067, 4095, MessageReadOutcome::ReadError, ""}),
    [](const testing::TestParamInfo<LengthCase>& info) { return std::string(info.param.Name); });

TEST_F(MessageFileReaderTest, MessageCutToTheRoomEndsWithAZeroRightBehindIt)
{
    std::vector<std::uint8_t> file = FileWithIndex({{0, 1024, 10}}, 1024);
    PutMessage(file, 1024, "0123456789");
    Write(file);
    // Room for four characters and the zero, against a message of ten.
    std::vector<char> destination(5, '#');
    ASSERT_EQ(ReadMessageFile(*Settings, 0, destination), MessageReadOutcome::Success);
    // The explicit length 5 keeps the zero in the expected string, so the comparison covers the
    // whole destination and not just the text before the zero.
    EXPECT_EQ(std::string(destination.begin(), destination.end()), std::string("0123\0", 5));
}

TEST_F(MessageFileReaderTest, EmptyDestinationIsRefused)
{
    Write(NumberedMessageFile());
    // Without a single element there is no place for the closing zero. That sets this apart from
    // the NoRoom row, whose destination of one element succeeds with an empty text.
    EXPECT_EQ(ReadMessageFile(*Settings, 0, std::span<char>()), MessageReadOutcome::ReadError);
}

// Only a regular file of a message file's size is opened: a FIFO would block the
// program on Interpret until someone writes to it, /dev/zero would never end,
// and a folder cannot be read. Each is a file that cannot be opened, and the
// next request tries again.
TEST_F(MessageFileReaderTest, OnlyARegularFileOfAMessageFilesSizeIsOpened)
{
    Write(NumberedMessageFile());
    MessageReadOutcome outcome{};
    ASSERT_EQ(Read(0, 4095, outcome), NumberedMessage(0));
    // Each step builds one unsuitable thing at the path, which must be free beforehand. They
    // return void because ASSERT_EQ needs that, and it leaves just the lambda when it fails.
    const std::function<void()> places[] = {
        [this] { std::filesystem::create_directory(Path()); },
        [this] { ASSERT_EQ(::mkfifo(Path().c_str(), 0600), 0); },
        [this] { std::filesystem::create_symlink("/dev/zero", Path()); },
        [this] {
            auto bytes = NumberedMessageFile();
            // An entry reaches at most 65535 + 65535 = 131070 bytes into a file, so 131071 is the
            // first size no index could need.
            bytes.resize(0xFFFF + 0xFFFF + 1);
            Write(bytes);
        },
    };
    for (const auto& place : places) {
        // Handles the folder as well as single files, and removes the symbolic link itself without
        // following it to its target.
        std::filesystem::remove_all(Path());
        place();
        // Forgets the index from the first read, so the request has to start by loading it from
        // whatever now stands at the path.
        Settings->MessageIndexLoaded = false;
        EXPECT_EQ(Read(1, 4095, outcome), "");
        EXPECT_EQ(outcome, MessageReadOutcome::OpenError);
        EXPECT_FALSE(Settings->MessageIndexLoaded);
    }
    std::filesystem::remove_all(Path());
    Write(NumberedMessageFile());
    EXPECT_EQ(Read(1, 4095, outcome), NumberedMessage(1));
}

} // namespace
