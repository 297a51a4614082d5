/*
 * Checks ReadMessage against message files written for each case: the text it puts into the
 * buffer, its result, and what the user hears and sees. The fixture's listeners record beeps and
 * message boxes in one list of events, so their order can be compared, and no box waits for an
 * answer. SetUp sets just the path and writes no file; a test writes the file it needs before
 * calling Read, or leaves it out to get the missing file error.
 */
#include "interpretation/readmessage.h"

#include "app/chartsettings.h"
#include "interpretation/attributeindex.h"
#include "platform/messagebox.h"
#include "tests/interpretation/messagefiletestfiles.h"
#include "tests/support/seamguard.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The texts name the file without its folder, although MessageFilePath holds the full path.
constexpr const char* OpenErrorText =
    "Unable to open Ondulor interpretation message file: Ondulor.dat. Please refer to the 'Troubleshooting' "
    "section in your User's Guide.";
constexpr const char* IndexErrorText =
    "Unable to read index from interpretation message file Ondulor.dat. Please refer to the 'Troubleshooting' "
    "section in your User's Guide.";
constexpr const char* InternalErrorText =
    "An internal error has been detected whilst compiling the interpretation text. Please refer to the "
    "'Troubleshooting' section in your User's Guide.";

// Everything the user was shown or heard, in order.
struct Report {
    std::vector<std::string> Events;
    std::vector<MessageBoxCall> Boxes;
};

class ReadMessageTest : public testing::Test {
protected:
    void SetUp() override
    {
        Settings->MessageFilePath = (Folder / "Ondulor.dat").string();
        BoxAnswerer.Set([this](const MessageBoxCall& call) {
            Heard.Events.push_back("box");
            Heard.Boxes.push_back(call);
            return IDOK;
        });
        BeepListener.Set([this](unsigned flags) {
            Heard.Events.push_back("beep " + std::to_string(flags));
        });
    }

    bool Read(const DayPhases& phases, std::string& text)
    {
        // Starts as zeros, so a failed read that writes nothing gives an empty text, and the copy
        // below stops at the first zero.
        std::array<char, 4096> buffer{};
        const bool read = ReadMessage(*Settings, &Owner, phases, buffer);
        text = buffer.data();
        return read;
    }

    TempFolder Folder;
    // One object serves every Read of a test, so a second call runs with whatever the first one
    // left in it.
    std::unique_ptr<ChartSettings> Settings = std::make_unique<ChartSettings>();
    QWidget Owner;
    Report Heard;
    MessageBoxAnswerer BoxAnswerer;
    MessageBeepListener BeepListener;
};

constexpr DayPhases AllPositive = {CyclePhase::Positive, CyclePhase::Positive, CyclePhase::Positive,
                                   CyclePhase::Positive};
// Not the same read backwards: the reverse order would pack to 2 + 0 + 16 + 128 = 146 instead of
// 134, so a reversed packing is noticed.
constexpr DayPhases Mixed = {CyclePhase::Negative, CyclePhase::Critical, CyclePhase::Positive, CyclePhase::Negative};

TEST_F(ReadMessageTest, PacksThePhasesPhysicalLowestAndReportsNothingOnSuccess)
{
    WriteBytes(Settings->MessageFilePath, NumberedMessageFile());
    std::string text;
    ASSERT_TRUE(Read(Mixed, text));
    // Negative + 4 * Critical + 16 * Positive + 64 * Negative = 2 + 4 + 0 + 128.
    EXPECT_EQ(text, NumberedMessage(134));
    EXPECT_TRUE(Heard.Events.empty());
}

struct FailureCase {
    const char* Name;
    int FileKind; // 0 none, 1 too short, 2 entry missing, 3 entry beyond the end
    const char* Caption;
    const char* Text;
};

void PrintTo(const FailureCase& row, std::ostream* out) { *out << row.Name; }

class ReadMessageFailureTest : public ReadMessageTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(ReadMessageFailureTest, BeepsThenShowsTheExclamationBoxOverTheOwnerAndFails)
{
    const FailureCase& row = GetParam();
    // Kind 0 matches none of these conditions, so the folder holds no message file.
    if (row.FileKind == 1)
        WriteBytes(Settings->MessageFilePath, std::vector<std::uint8_t>(1000, 0x55));
    if (row.FileKind == 2)
        WriteBytes(Settings->MessageFilePath, FileWithIndex({}, 1024));
    // AllPositive packs to index 0, the entry given here; it asks for 10 bytes at 5000 in a file
    // made with 1024.
    if (row.FileKind == 3)
        WriteBytes(Settings->MessageFilePath, FileWithIndex({{0, 5000, 10}}, 1024));

    std::string text;
    EXPECT_FALSE(Read(AllPositive, text));
    EXPECT_EQ(text, "");
    // Must stop the test on a mismatch, since the next lines read Boxes[0].
    ASSERT_EQ(Heard.Events, (std::vector<std::string>{"beep " + std::to_string(MB_ICONEXCLAMATION), "box"}));
    EXPECT_EQ(Heard.Boxes[0].Caption, row.Caption);
    EXPECT_EQ(Heard.Boxes[0].Text, row.Text);
    EXPECT_EQ(Heard.Boxes[0].Flags, MB_OK | MB_ICONEXCLAMATION);

    // Asked again, it tells the user again.
    EXPECT_FALSE(Read(AllPositive, text));
    EXPECT_EQ(Heard.Boxes.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ReadMessageFailureTest,
    testing::Values(FailureCase{"MissingFile", 0, "File Open Error", OpenErrorText},
                    FailureCase{"ShortFile", 1, "Internal Error", IndexErrorText},
                    FailureCase{"NoMessageForTheCombination", 2, "Internal Error", InternalErrorText},
                    FailureCase{"EntryBeyondTheEndOfTheFile", 3, "Internal Error", InternalErrorText}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.Name); });

TEST_F(ReadMessageTest, SucceedsWithoutRestartOnceTheMissingFileIsBack)
{
    std::string text;
    EXPECT_FALSE(Read(AllPositive, text));
    WriteBytes(Settings->MessageFilePath, NumberedMessageFile());
    EXPECT_TRUE(Read(AllPositive, text));
    EXPECT_EQ(text, NumberedMessage(0));
    EXPECT_EQ(Heard.Boxes.size(), 1u);
}

TEST_F(ReadMessageTest, OtherCombinationsStillReadWhenOneHasNoMessage)
{
    // Gives index 0 alone a message: 2 bytes at 1024, just past the size asked for, so PutMessage
    // has to grow the file.
    std::vector<std::uint8_t> file = FileWithIndex({{0, 1024, 2}}, 1024);
    PutMessage(file, 1024, "ok");
    WriteBytes(Settings->MessageFilePath, file);
    std::string text;
    // The failing combination comes first, so the good read after it shows that one failure does
    // not block the others.
    EXPECT_FALSE(Read(Mixed, text));
    EXPECT_TRUE(Read(AllPositive, text));
    EXPECT_EQ(text, "ok");
    EXPECT_EQ(Heard.Boxes.size(), 1u);
}

} // namespace
