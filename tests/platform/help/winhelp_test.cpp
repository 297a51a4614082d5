/*
 * Calls WinHelp with its various commands and checks the viewer window, the page it shows and the
 * errors it reports. The fixture writes a small help file into a temporary folder and answers
 * message boxes itself, keeping each call in a list that the tests inspect. WinHelp returns only a
 * bool, so the tests find the viewer among the application's top-level widgets. That viewer
 * outlives the call that opened it, so each test ends with HELP_QUIT to leave none for the next
 * one.
 */
#include "platform/help/winhelp.h"

#include "platform/help/helpbrowser.h"
#include "platform/help/helpviewer.h"
#include "platform/messagebox.h"
#include "tests/support/seamguard.h"
#include "tests/support/tempfolder.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace {

// The number in a heading's id is the topic number that HELP_CONTEXT takes. Topic 10 is the one
// expected for HELP_CONTENTS, and its only link leads to topic 100, so a single Tab reaches that
// link.
const char* const HelpText = R"(<html><head><title>Test Help</title></head><body>
<h2 id="context-10">Contents topic</h2><p>See <a href="#context-100">people</a>.</p>
<h2 id="context-100">People topic</h2><p>About people.</p>
<h2 id="context-200">View topic</h2><p>About the view.</p>
</body></html>)";

// Hidden windows count too: topLevelWidgets() lists a widget until it is destroyed, so a viewer
// that was merely closed is still found.
std::vector<HelpViewer*> Viewers()
{
    std::vector<HelpViewer*> viewers;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* viewer = dynamic_cast<HelpViewer*>(widget))
            viewers.push_back(viewer);
    }
    return viewers;
}

// Gives null for several viewers as well as for none, so a check against null also proves that
// there is exactly one.
HelpViewer* TheViewer()
{
    const auto viewers = Viewers();
    return viewers.size() == 1 ? viewers.front() : nullptr;
}

class WinHelpTest : public testing::Test {
protected:
    void SetUp() override
    {
        Folder.WriteFile("Test.hlp", HelpText);
        // Without an answer from here a failing call would open a real box and wait for a user.
        BoxAnswerer.Set([this](const MessageBoxCall& call) {
            Messages.push_back(call);
            return IDOK;
        });
        BeepListener.Set([](unsigned) {});
    }

    void TearDown() override
    {
        // Runs while the folder and the answerer still exist, since members are destroyed only
        // after TearDown.
        WinHelp(nullptr, HelpFile(), HELP_QUIT, 0);
    }

    std::string HelpFile() const { return (Folder / "Test.hlp").string(); }

    TempFolder Folder;
    std::vector<MessageBoxCall> Messages;
    // Declared after Messages and so destroyed before it, because the function it holds writes to
    // that list.
    MessageBoxAnswerer BoxAnswerer;
    MessageBeepListener BeepListener;
};

struct ShowCase {
    unsigned Command;
    std::uint32_t Data;
    bool Result;
    // The whole address, including the query that marks an unknown topic.
    const char* Source;
    const char* Text;
};

// The cases run in one viewer without a quit between them, so each command must replace the page
// the previous one left. Number 999 is in no heading: the call returns false, yet the viewer shows
// topic 10 with a notice.
TEST_F(WinHelpTest, EachCommandShowsItsPage)
{
    const ShowCase cases[] = {
        {HELP_CONTEXT, 100, true, "topic:100", "People topic"},
        {HELP_CONTEXT, 200, true, "topic:200", "View topic"},
        {HELP_CONTEXT, 10, true, "topic:10", "Contents topic"},
        {HELP_CONTENTS, 0, true, "topic:10", "Contents topic"},
        {HELP_HELPONHELP, 0, true, "topic:helponhelp", "Back"},
        {HELP_CONTEXT, 999, false, "topic:10?unknown=999", "no topic number 999"},
    };
    for (const ShowCase& c : cases) {
        SCOPED_TRACE(c.Source);
        EXPECT_EQ(WinHelp(nullptr, HelpFile(), c.Command, c.Data), c.Result);
        HelpViewer* viewer = TheViewer();
        ASSERT_NE(viewer, nullptr);
        EXPECT_TRUE(viewer->isVisible());
        EXPECT_FALSE(viewer->isModal());
        EXPECT_EQ(viewer->Browser().source().toString().toStdString(), c.Source);
        EXPECT_TRUE(viewer->Browser().toPlainText().contains(c.Text)) << viewer->Browser().toPlainText().toStdString();
    }
    // An unknown topic is reported within the page, not by a message box.
    EXPECT_TRUE(Messages.empty());
}

TEST_F(WinHelpTest, OneViewerTitledAfterTheFile)
{
    WinHelp(nullptr, HelpFile(), HELP_CONTEXT, 100);
    WinHelp(nullptr, HelpFile(), HELP_CONTEXT, 200);
    ASSERT_EQ(Viewers().size(), 1u);
    EXPECT_EQ(TheViewer()->windowTitle(), "Test Help");
    // A topic shows only itself, not the topics after it.
    EXPECT_FALSE(TheViewer()->Browser().toPlainText().contains("People topic"));
}

TEST_F(WinHelpTest, LinksLeadToTopicsAndBackReturns)
{
    WinHelp(nullptr, HelpFile(), HELP_CONTENTS, 0);
    HelpBrowser& browser = TheViewer()->Browser();
    // The link is followed as a user does it, with Tab and Enter, so that the
    // browser hands it over in its own form.
    browser.setFocus();
    // Tab moves the focus to the first link of the page and Return follows it.
    QTest::keyClick(&browser, Qt::Key_Tab);
    QTest::keyClick(&browser, Qt::Key_Return);
    EXPECT_EQ(browser.source(), HelpBrowser::TopicAddress(100));
    ASSERT_TRUE(browser.isBackwardAvailable());
    browser.backward();
    EXPECT_EQ(browser.source(), HelpBrowser::TopicAddress(10));
    EXPECT_TRUE(browser.toPlainText().contains("Contents topic"));
}

// A link may be a bare fragment or a full topic address, with or without a fragment. Where both
// are present the fragment decides: topic:10#context-200 leads to 200, not 10.
TEST_F(WinHelpTest, EveryFormOfATopicLinkLeadsToItsTopic)
{
    struct LinkCase {
        const char* Link;
        std::uint32_t Topic;
        bool Unknown;
    };
    const LinkCase cases[] = {
        {"#context-100", 100, false},
        {"topic:10#context-200", 200, false},
        {"topic:100#context-10", 10, false},
        {"topic:200", 200, false},
        {"topic:10#context-999", 10, true},
    };
    WinHelp(nullptr, HelpFile(), HELP_CONTENTS, 0);
    HelpBrowser& browser = TheViewer()->Browser();
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.Link);
        // Starts each link from the contents page, which also clears the notice an unknown topic
        // would leave behind.
        WinHelp(nullptr, HelpFile(), HELP_CONTENTS, 0);
        // Emitting the signal directly hands over the link exactly as written in the table,
        // without the browser resolving it first.
        emit browser.anchorClicked(QUrl(QString::fromLatin1(c.Link)));
        // Only the path is compared, because an unknown topic adds a query: topic:10?unknown=999
        // has the same path as topic:10.
        EXPECT_EQ(browser.source().path(), HelpBrowser::TopicAddress(c.Topic).path());
        EXPECT_EQ(browser.toPlainText().contains("no topic number 999"), c.Unknown);
    }
}

TEST_F(WinHelpTest, MissingFileIsReportedWithTheStopIcon)
{
    const std::string missing = (Folder / "Missing.hlp").string();
    EXPECT_FALSE(WinHelp(nullptr, missing, HELP_CONTEXT, 100));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Flags, MB_OK | MB_ICONSTOP);
    EXPECT_NE(Messages[0].Text.find(missing), std::string::npos) << Messages[0].Text;
    // A hidden viewer is allowed. The test for an empty list comes first so that a null viewer is
    // not dereferenced.
    EXPECT_TRUE(Viewers().empty() || !TheViewer()->isVisible());

    // A second failure is reported again, so the count rises to two.
    EXPECT_FALSE(WinHelp(nullptr, missing, HELP_CONTENTS, 0));
    EXPECT_EQ(Messages.size(), 2u);
}

TEST_F(WinHelpTest, HelpOnHelpNeedsNoFileButLeadsToItsContents)
{
    EXPECT_TRUE(WinHelp(nullptr, (Folder / "Missing.hlp").string(), HELP_HELPONHELP, 0));
    ASSERT_NE(TheViewer(), nullptr);
    EXPECT_EQ(TheViewer()->Browser().source(), HelpBrowser::HelpOnHelpAddress());
    EXPECT_TRUE(Messages.empty());

    // The page shown is the same as before, but the file named in this call is the one
    // ShowContents then opens.
    EXPECT_TRUE(WinHelp(nullptr, HelpFile(), HELP_HELPONHELP, 0));
    TheViewer()->Browser().ShowContents();
    EXPECT_TRUE(TheViewer()->Browser().toPlainText().contains("Contents topic"));
}

// The file exists and can be read, but has no heading with a context id, which is enough to refuse
// it.
TEST_F(WinHelpTest, FileWithoutTopicsIsReported)
{
    Folder.WriteFile("Empty.hlp", "<html><body>nothing</body></html>");
    EXPECT_FALSE(WinHelp(nullptr, (Folder / "Empty.hlp").string(), HELP_CONTENTS, 0));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_NE(Messages[0].Text.find("not a help file"), std::string::npos) << Messages[0].Text;
}

// Both files have a topic 100, so only the title and the text tell which one was read.
TEST_F(WinHelpTest, AnotherPathIsReadAfresh)
{
    Folder.WriteFile("Other.hlp", R"(<title>Other Help</title><h2 id="context-100">Other people</h2>)");
    WinHelp(nullptr, HelpFile(), HELP_CONTEXT, 100);
    EXPECT_TRUE(WinHelp(nullptr, (Folder / "Other.hlp").string(), HELP_CONTEXT, 100));
    ASSERT_NE(TheViewer(), nullptr);
    EXPECT_EQ(TheViewer()->windowTitle(), "Other Help");
    EXPECT_TRUE(TheViewer()->Browser().toPlainText().contains("Other people"));
    // The history must not survive the change of file, as its topic addresses do not say which
    // file they belong to.
    EXPECT_FALSE(TheViewer()->Browser().isBackwardAvailable());
}

TEST_F(WinHelpTest, QuitClosesTheViewerAndTheFile)
{
    WinHelp(nullptr, HelpFile(), HELP_CONTEXT, 100);
    ASSERT_NE(TheViewer(), nullptr);
    EXPECT_TRUE(WinHelp(nullptr, HelpFile(), HELP_QUIT, 0));
    // Checked without running the event loop, so the viewer must be destroyed within the call; one
    // only hidden or awaiting deletion would still be listed.
    EXPECT_TRUE(Viewers().empty());

    // The file is read again on the next call: a change made meanwhile shows.
    Folder.WriteFile("Test.hlp", R"(<title>Test Help</title><h2 id="context-100">Changed people</h2>)");
    WinHelp(nullptr, HelpFile(), HELP_CONTEXT, 100);
    ASSERT_NE(TheViewer(), nullptr);
    EXPECT_TRUE(TheViewer()->Browser().toPlainText().contains("Changed people"));
}

TEST_F(WinHelpTest, ClosedViewerReturnsOnTheNextCall)
{
    WinHelp(nullptr, HelpFile(), HELP_CONTEXT, 100);
    TheViewer()->close();
    // Closing must hide the viewer without destroying it, as it is looked up again here.
    EXPECT_FALSE(TheViewer()->isVisible());
    WinHelp(nullptr, HelpFile(), HELP_CONTEXT, 200);
    ASSERT_NE(TheViewer(), nullptr);
    EXPECT_TRUE(TheViewer()->isVisible());
    EXPECT_TRUE(TheViewer()->Browser().toPlainText().contains("View topic"));
}

TEST_F(WinHelpTest, ListenerHearsCallsAndNothingIsShown)
{
    std::vector<WinHelpCall> calls;
    {
        // The inner scope ends the listening before the teardown, whose HELP_QUIT therefore does
        // not reach the list.
        const WinHelpListener listener([&](const WinHelpCall& call) { calls.push_back(call); });
        // The path does not exist, yet the call returns true and no box appears: with a listener
        // in place the file is not needed.
        EXPECT_TRUE(WinHelp(nullptr, "/nowhere/Ondulor.hlp", HELP_CONTEXT, 800));
        EXPECT_TRUE(WinHelp(nullptr, "/nowhere/Ondulor.hlp", HELP_QUIT, 0));
    }

    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].HelpFile, "/nowhere/Ondulor.hlp");
    EXPECT_EQ(calls[0].Command, HELP_CONTEXT);
    EXPECT_EQ(calls[0].Data, 800u);
    EXPECT_EQ(calls[1].Command, HELP_QUIT);
    EXPECT_TRUE(Viewers().empty());
    EXPECT_TRUE(Messages.empty());
}

} // namespace
