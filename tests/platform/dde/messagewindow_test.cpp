/*
 * Exercises the in-process window messages, the global atoms and the global memory blocks on which
 * the DDE conversation rests. Sent messages run a window's procedure before the call returns,
 * while posted ones wait in a queue until a peek-and-dispatch loop or the toolkit's event loop
 * hands them on. The queue is shared by the tests, so the window fixture empties it on both sides
 * of each one. Atoms and blocks are counted before and after where a test checks that nothing is
 * left over.
 */
#include "platform/dde/ddemessages.h"
#include "platform/dde/globalatoms.h"
#include "platform/dde/globalmemory.h"
#include "platform/dde/messagewindow.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// A window that records what reaches it and answers with a fixed result.
class RecordingWindow final : public MessageWindow {
public:
    // Messages are stored in the order of arrival and in the same form as queued ones, so tests
    // can compare sent and posted messages alike.
    std::uint32_t WindowProc(unsigned message, std::uint16_t wParam, std::uint32_t lParam) override
    {
        Received.push_back({Handle(), message, wParam, lParam});
        return Answer;
    }
    std::vector<QueuedMessage> Received;
    std::uint32_t Answer = 0;
};

// Dispatches what is waiting instead of merely discarding it. Messages whose window has gone are
// dropped by the dispatch, so this also works after a test has destroyed its windows.
void DrainQueue()
{
    QueuedMessage message;
    while (PeekMessage(message, PeekRemove::Remove))
        DispatchMessage(message);
}

class MessageWindowTest : public testing::Test {
protected:
    void SetUp() override { DrainQueue(); }
    void TearDown() override { DrainQueue(); }
};

TEST_F(MessageWindowTest, SendCallsTheProcedureAtOnceAndGivesItsResult)
{
    RecordingWindow window;
    window.Answer = 42;
    // MakeLong takes the low word first: 1 and 2 give 0x00020001, which the last two checks take
    // apart again.
    EXPECT_EQ(SendMessage(window.Handle(), WM_DDE_INITIATE, 7, MakeLong(1, 2)), 42u);
    ASSERT_EQ(window.Received.size(), 1u);
    EXPECT_EQ(window.Received[0].Message, WM_DDE_INITIATE);
    EXPECT_EQ(window.Received[0].WParam, 7);
    EXPECT_EQ(LowWord(window.Received[0].LParam), 1);
    EXPECT_EQ(HighWord(window.Received[0].LParam), 2);
}

TEST_F(MessageWindowTest, BroadcastReachesEveryWindowButPostingItFails)
{
    RecordingWindow first;
    RecordingWindow second;
    SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, 1, 0);
    EXPECT_EQ(first.Received.size(), 1u);
    EXPECT_EQ(second.Received.size(), 1u);
    // A post needs one definite window, so the broadcast handle is refused even though two windows
    // exist to receive it.
    EXPECT_FALSE(PostMessage(HWND_BROADCAST, WM_DDE_ACK, 1, 0));
}

TEST_F(MessageWindowTest, PostedMessagesWaitInOrderUntilDispatched)
{
    RecordingWindow window;
    ASSERT_TRUE(PostMessage(window.Handle(), WM_DDE_ACK, 1, 10));
    ASSERT_TRUE(PostMessage(window.Handle(), WM_DDE_TERMINATE, 2, 20));
    EXPECT_TRUE(window.Received.empty());

    QueuedMessage message;
    // NoRemove copies the front message and leaves it queued, which is why the next peek returns
    // the same WM_DDE_ACK again.
    ASSERT_TRUE(PeekMessage(message, PeekRemove::NoRemove));
    EXPECT_EQ(message.Message, WM_DDE_ACK);
    ASSERT_TRUE(PeekMessage(message, PeekRemove::Remove));
    EXPECT_EQ(message.Message, WM_DDE_ACK);
    DispatchMessage(message);
    ASSERT_TRUE(PeekMessage(message, PeekRemove::Remove));
    EXPECT_EQ(message.Message, WM_DDE_TERMINATE);
    DispatchMessage(message);
    // Both messages were taken out by Remove, so the queue is empty now.
    EXPECT_FALSE(PeekMessage(message, PeekRemove::Remove));

    ASSERT_EQ(window.Received.size(), 2u);
    EXPECT_EQ(window.Received[0].LParam, 10u);
    EXPECT_EQ(window.Received[1].LParam, 20u);
}

// The toolkit's event loop hands on what is posted, in order, and again what is
// posted after it has emptied the queue.
TEST_F(MessageWindowTest, TheEventLoopHandsOnPostedMessages)
{
    RecordingWindow window;
    ASSERT_TRUE(PostMessage(window.Handle(), WM_DDE_ACK, 1, 10));
    ASSERT_TRUE(PostMessage(window.Handle(), WM_DDE_TERMINATE, 2, 20));
    EXPECT_TRUE(window.Received.empty()) << "posting calls no window procedure";
    QCoreApplication::processEvents();
    ASSERT_EQ(window.Received.size(), 2u);
    EXPECT_EQ(window.Received[0].Message, WM_DDE_ACK);
    EXPECT_EQ(window.Received[1].Message, WM_DDE_TERMINATE);
    QueuedMessage message;
    // The event loop must have removed the messages as well as delivered them, or a later loop
    // would deliver them twice.
    EXPECT_FALSE(PeekMessage(message, PeekRemove::NoRemove));

    ASSERT_TRUE(PostMessage(window.Handle(), WM_DDE_EXECUTE, 3, 30));
    QCoreApplication::processEvents();
    ASSERT_EQ(window.Received.size(), 3u);
    EXPECT_EQ(window.Received[2].LParam, 30u);
}

TEST_F(MessageWindowTest, AWindowThatIsGoneGetsNothing)
{
    // Held by pointer so that the window can be destroyed in mid-test while its handle value is
    // kept.
    auto window = std::make_unique<RecordingWindow>();
    const WindowHandle handle = window->Handle();
    ASSERT_TRUE(PostMessage(handle, WM_DDE_ACK, 0, 0));
    EXPECT_TRUE(IsWindow(handle));
    window.reset();
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_FALSE(PostMessage(handle, WM_DDE_ACK, 0, 0));
    EXPECT_EQ(SendMessage(handle, WM_DDE_ACK, 0, 0), 0u);
    // The message queued before is dropped without harm.
    QueuedMessage message;
    // Destroying the window does not withdraw its queued message: the peek still finds it, and the
    // dispatch gives 0 because no procedure is left to call.
    ASSERT_TRUE(PeekMessage(message, PeekRemove::Remove));
    EXPECT_EQ(DispatchMessage(message), 0u);
}

TEST_F(MessageWindowTest, HandlesAreDistinctAndNeverSpecial)
{
    RecordingWindow a;
    RecordingWindow b;
    EXPECT_NE(a.Handle(), b.Handle());
    for (const WindowHandle handle : {a.Handle(), b.Handle()}) {
        // Zero stands for no window and HWND_BROADCAST for all of them, so neither value may be
        // given to a real window.
        EXPECT_NE(handle.Value, 0);
        EXPECT_NE(handle, HWND_BROADCAST);
    }
    EXPECT_FALSE(IsWindow(WindowHandle{0}));
}

TEST(GlobalAtoms, NamesMatchWithoutCaseAndCountReferences)
{
    // The atom table is global to the process, so the test compares with the starting count and
    // does not expect zero.
    const std::size_t before = GlobalAtomCount();
    const std::uint16_t first = GlobalAddAtom("PROGMAN");
    const std::uint16_t second = GlobalAddAtom("progman");
    ASSERT_NE(first, 0);
    EXPECT_GE(first, 0xC000);
    // Both spellings share one atom with two references, and the name keeps the case of the first
    // add.
    EXPECT_EQ(first, second);
    EXPECT_EQ(GlobalGetAtomName(first), "PROGMAN");
    EXPECT_EQ(GlobalDeleteAtom(first), 0);
    EXPECT_EQ(GlobalGetAtomName(first), "PROGMAN"); // one reference is left
    EXPECT_EQ(GlobalDeleteAtom(first), 0);
    EXPECT_EQ(GlobalGetAtomName(first), "");
    // GlobalDeleteAtom gives 0 on success and the atom itself on failure, so a third delete after
    // two adds returns the atom.
    EXPECT_EQ(GlobalDeleteAtom(first), first); // no longer there
    EXPECT_EQ(GlobalAtomCount(), before);
}

TEST(GlobalAtoms, EmptyAndOverlongNamesGetNoAtom)
{
    EXPECT_EQ(GlobalAddAtom(""), 0);
    // The limit is inclusive: MaxAtomName characters get an atom, one more gets 0.
    EXPECT_EQ(GlobalAddAtom(std::string(MaxAtomName + 1, 'a')), 0);
    const std::uint16_t longest = GlobalAddAtom(std::string(MaxAtomName, 'a'));
    EXPECT_NE(longest, 0);
    GlobalDeleteAtom(longest);
}

TEST(GlobalMemory, ABlockIsLockedFilledUnlockedAndFreed)
{
    const std::size_t before = GlobalBlockCount();
    const std::uint16_t handle = GlobalAlloc(GMEM_DDESHARE | GMEM_MOVEABLE, 8);
    ASSERT_NE(handle, 0);
    EXPECT_EQ(GlobalSize(handle), 8u);
    auto* bytes = static_cast<char*>(GlobalLock(handle));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes[0], 0);
    // Seven letters and the closing zero fill the 8 bytes exactly.
    std::memcpy(bytes, "command", 8);
    EXPECT_EQ(GlobalFree(handle), handle) << "a locked block is not freed";
    // False here means that the last lock is gone, not that the call failed; the free below
    // succeeds because of it.
    EXPECT_FALSE(GlobalUnlock(handle));
    EXPECT_STREQ(static_cast<char*>(GlobalLock(handle)), "command");
    GlobalUnlock(handle);
    EXPECT_EQ(GlobalFree(handle), 0);
    EXPECT_EQ(GlobalLock(handle), nullptr);
    EXPECT_EQ(GlobalFree(handle), handle);
    EXPECT_EQ(GlobalBlockCount(), before);
}

TEST(GlobalMemory, NestedLocksNeedAsManyUnlocks)
{
    const std::uint16_t handle = GlobalAlloc(GMEM_MOVEABLE, 4);
    ASSERT_NE(GlobalLock(handle), nullptr);
    ASSERT_NE(GlobalLock(handle), nullptr);
    // Two locks were taken, so the first unlock leaves one and returns true, and the block still
    // cannot be freed. The second returns false at a count of zero.
    EXPECT_TRUE(GlobalUnlock(handle));
    EXPECT_EQ(GlobalFree(handle), handle);
    EXPECT_FALSE(GlobalUnlock(handle));
    EXPECT_EQ(GlobalFree(handle), 0);
}

TEST(GlobalMemory, TooLargeAndUnknownBlocksAreRefused)
{
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, MaxGlobalBlock + 1), 0);
    EXPECT_EQ(GlobalSize(0), 0u);
    EXPECT_EQ(GlobalLock(0), nullptr);
}

} // namespace
