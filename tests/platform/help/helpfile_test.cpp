/*
 * Tests how HTML text becomes a help file: headings whose id is "context-" and a number are
 * topics, and the first of them is the contents page. A table of small documents drives Parse, and
 * further tests look at the page that TopicPage cuts out for one topic. Load is tested on real
 * files in a temporary folder, where a refusal must leave a reason in the error text. The last
 * test covers ContextOfLink, which reads a context number out of a link.
 */
#include "platform/help/helpfile.h"
#include "platform/regularfile.h"

#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include <vector>

namespace {

struct ParseCase {
    const char* What;
    const char* Html;
    // Topics that must be found, in no particular order; an empty list also means that Parse must
    // return false.
    std::vector<std::uint32_t> Contexts;
    // The context of the first topic in document order, or 0 if there is none.
    std::uint32_t Contents;
    // The expected title, which is "Help" for a document without a title element.
    const char* Title;
};

class HelpFileParse : public testing::TestWithParam<ParseCase> {};

TEST_P(HelpFileParse, FindsTopicsContentsAndTitle)
{
    const ParseCase& c = GetParam();
    HelpFile file;
    EXPECT_EQ(file.Parse(QString::fromUtf8(c.Html)), !c.Contexts.empty());
    for (const std::uint32_t context : c.Contexts)
        EXPECT_TRUE(file.HasTopic(context)) << context;
    EXPECT_EQ(file.ContentsContext(), c.Contents);
    EXPECT_EQ(file.Title().toStdString(), c.Title);
}

// Tests are named by index because googletest allows no spaces or punctuation in a test name, and
// the descriptions have both. The number 4294967296 is 2^32, one more than a 32-bit context can
// hold, so it must be refused rather than wrap round to 0.
INSTANTIATE_TEST_SUITE_P(
    Documents, HelpFileParse,
    testing::Values(
        ParseCase{"plain", R"(<html><head><title>Ondulor Help</title></head><body>
            <h2 id="context-10">Contents</h2><p>a</p><h2 id="context-100">People</h2></body></html>)",
                  {10, 100}, 10, "Ondulor Help"},
        ParseCase{"the first topic is the contents, whatever its number",
                  R"(<body><h2 id="context-300">x</h2><h2 id="context-20">y</h2></body>)", {20, 300}, 300, "Help"},
        ParseCase{"other attributes, single quotes, any heading level",
                  R"(<body><H1 class="t" ID='context-7' title="a">x</H1><h3 style="" id="context-8">y</h3></body>)",
                  {7, 8}, 7, "Help"},
        ParseCase{"entities in the title are decoded", R"(<title>A &amp; B</title><h2 id="context-1">x</h2>)", {1}, 1,
                  "A & B"},
        ParseCase{"headings of other ids are no topics",
                  R"(<body><h2 id="intro">x</h2><h2 id="context-">y</h2><h2 id="context-12a">z</h2></body>)", {}, 0,
                  "Help"},
        ParseCase{"a number beyond 32 bits is no topic", R"(<h2 id="context-4294967296">x</h2>)", {}, 0, "Help"},
        ParseCase{"no topics at all", "<html><body><p>Just text</p></body></html>", {}, 0, "Help"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(HelpFile, TopicRunsToTheNextTopicAndKeepsTheStyleSheet)
{
    HelpFile file;
    ASSERT_TRUE(file.Parse(QStringLiteral(R"(<html><head><title>T</title><style>p { color: red }</style></head>
        <body><h2 id="context-10">First</h2><p>one</p><h2 id="context-20">Second</h2><p>two</p></body>
        <!-- after the body --></html>)")));
    // The page ends where the next topic's heading starts, yet it carries the style sheet from the
    // document's head.
    const QString first = file.TopicPage(10);
    EXPECT_TRUE(first.contains("one"));
    EXPECT_FALSE(first.contains("two"));
    EXPECT_TRUE(first.contains("p { color: red }"));
    // The second argument is extra HTML that goes ahead of the topic. The last topic has no
    // following heading to stop it, so it must end with the body.
    const QString second = file.TopicPage(20, QStringLiteral("<p>NOTE</p>"));
    EXPECT_TRUE(second.contains("two"));
    EXPECT_FALSE(second.contains("after the body"));
    EXPECT_LT(second.indexOf("NOTE"), second.indexOf("Second"));
    // An unknown context gives an empty page, which a caller can tell from a real topic.
    EXPECT_TRUE(file.TopicPage(30).isEmpty());
}

TEST(HelpFile, TopicTextWithPercentSignsStaysAsWritten)
{
    HelpFile file;
    // Building the page with QString::arg could take the topic's own %1 or %2 for a place marker.
    // A note is passed as well, so that there is a second text to insert.
    ASSERT_TRUE(file.Parse(QStringLiteral(R"(<h2 id="context-1">100%1 %2 sure</h2>)")));
    EXPECT_TRUE(file.TopicPage(1, QStringLiteral("n")).contains("100%1 %2 sure"));
}

TEST(HelpFile, ContextNumberGivenTwiceKeepsTheFirstTopic)
{
    HelpFile file;
    ASSERT_TRUE(file.Parse(QStringLiteral(R"(<h2 id="context-5">early</h2><h2 id="context-5">late</h2>)")));
    EXPECT_TRUE(file.TopicPage(5).contains("early"));
    EXPECT_FALSE(file.TopicPage(5).contains("late"));
}

TEST(HelpFile, LoadTellsWhyAFileCannotBeUsed)
{
    TempFolder folder;
    folder.WriteFile("plain.txt", "no topics here");
    folder.WriteFile("good.hlp", R"(<title>Good</title><h2 id="context-10">Contents</h2>)");
    HelpFile file;
    QString error;

    // The same object goes through two failed loads before the good one, so a failure must not
    // spoil a later Load. The message has to name the file as well as the reason.
    EXPECT_FALSE(file.Load((folder / "missing.hlp").string(), error));
    EXPECT_TRUE(error.contains("missing.hlp")) << error.toStdString();
    EXPECT_TRUE(error.contains("cannot be opened")) << error.toStdString();

    EXPECT_FALSE(file.Load((folder / "plain.txt").string(), error));
    EXPECT_TRUE(error.contains("not a help file")) << error.toStdString();

    EXPECT_TRUE(file.Load((folder / "good.hlp").string(), error));
    EXPECT_EQ(file.Title(), "Good");
}

// Only a regular file of a help file's size is read, and without waiting: a FIFO
// would hang the program on Help, /dev/zero would be read until the memory runs
// out. Each is a file that cannot be opened.
TEST(HelpFile, OnlyARegularFileOfAHelpFilesSizeIsRead)
{
    TempFolder folder;
    // Nothing ever writes to this FIFO, so a plain blocking open for reading would wait here for
    // good.
    ASSERT_EQ(::mkfifo((folder / "fifo.hlp").c_str(), 0600), 0);
    // The link itself is harmless to look at; the check has to concern its target, a character
    // device.
    std::filesystem::create_symlink("/dev/zero", folder / "zero.hlp");
    // The text starts with a valid topic and is longer than the limit by the length of that
    // heading, so the size alone is the ground for refusing it.
    folder.WriteFile("huge.hlp", R"(<h2 id="context-10">Contents</h2>)" + std::string(HelpFileSizeLimit, ' '));
    for (const char* name : {"fifo.hlp", "zero.hlp", "huge.hlp"}) {
        HelpFile file;
        QString error;
        EXPECT_FALSE(file.Load((folder / name).string(), error)) << name;
        EXPECT_TRUE(error.contains("cannot be opened")) << error.toStdString();
        EXPECT_TRUE(error.contains(name)) << error.toStdString();
    }
}

struct LinkCase {
    const char* Link;
    bool IsTopic;
    // Compared only where IsTopic is true; elsewhere it is a filler.
    std::uint32_t Context;
};

TEST(HelpFile, LinksToTopicsNameTheirContext)
{
    // The link must start with "#context-" and continue with digits to its end. Context 0 is
    // valid, so the return value, not the number, tells whether the link names a topic. The number
    // 99999999999 does not fit 32 bits and is refused.
    const LinkCase cases[] = {
        {"#context-200", true, 200}, {"#context-0", true, 0},       {"#context-", false, 0},
        {"#intro", false, 0},        {"context-200", false, 0},     {"http://example.org/#context-2", false, 0},
        {"#context-2x", false, 0},   {"#context-99999999999", false, 0},
    };
    for (const LinkCase& c : cases) {
        std::uint32_t context = 0;
        EXPECT_EQ(ContextOfLink(QString::fromUtf8(c.Link), context), c.IsTopic) << c.Link;
        if (c.IsTopic) {
            EXPECT_EQ(context, c.Context) << c.Link;
        }
    }
}

} // namespace
