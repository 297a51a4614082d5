#include "platform/help/helpfile.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QString BuiltHelpText()
{
    QFile file(QStringLiteral(ONDULOR_BUILT_HELP_FILE));
    // An unreadable file gives an empty text, in which no link is found, so the count at the end
    // of the link test fails instead of passing on nothing.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

TEST(HelpDocument, HoldsATopicForEveryContextOfTheProgram)
{
    HelpFile file;
    QString error;
    ASSERT_TRUE(file.Load(ONDULOR_BUILT_HELP_FILE, error)) << error.toStdString();
    EXPECT_EQ(file.Title(), "Ondulor Help");
    EXPECT_EQ(file.ContentsContext(), 10u);
    for (const std::uint32_t context : {10u, 100u, 200u, 300u, 400u, 500u, 700u, 800u, 900u, 1000u}) {
        EXPECT_TRUE(file.HasTopic(context)) << context;
        // A topic is more than its heading.
        EXPECT_GT(file.TopicPage(context).size(), 600) << context;
    }
}

TEST(HelpDocument, EveryTopicLinkLeadsToATopic)
{
    const QString text = BuiltHelpText();
    HelpFile file;
    ASSERT_TRUE(file.Parse(text));
    static const QRegularExpression link(QStringLiteral(R"re(href\s*=\s*"([^"]*)")re"));
    int links = 0;
    for (auto it = link.globalMatch(text); it.hasNext();) {
        const QString target = it.next().captured(1);
        std::uint32_t context = 0;
        EXPECT_TRUE(ContextOfLink(target, context)) << target.toStdString();
        EXPECT_TRUE(file.HasTopic(context)) << target.toStdString();
        ++links;
    }
    // The contents lead to every other topic.
    EXPECT_GE(links, 9);
}

} // namespace
