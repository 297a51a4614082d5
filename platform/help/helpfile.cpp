/*
 * Cuts a help file into topics and gives them back as pages. Load reads the file and hands its
 * text, decoded as UTF-8, to Parse, which fills the title, the style sheets, the map of topics and
 * the number of the contents; TopicPage builds a page from the first three when asked.
 * ContextOfLink uses the same number check as Parse, so links and headings accept the same range.
 */
#include "platform/help/helpfile.h"

#include "platform/regularfile.h"

#include <QRegularExpression>
#include <QTextDocumentFragment>

#include <vector>

namespace {

// A topic's heading: any heading element whose id is "context-" and a number.
const QRegularExpression& TopicHeading()
{
    // Either kind of quote and other attributes beside the id are accepted: an H2 heading with a
    // class and id='context-100' matches, and capture 1 holds 100.
    static const QRegularExpression heading(
        QStringLiteral(R"(<h[1-6]\b[^>]*\bid\s*=\s*["']context-(\d+)["'][^>]*>)"),
        QRegularExpression::CaseInsensitiveOption);
    return heading;
}

// Refuses a number that does not fit 32 bits and then leaves context as it was: 4294967295 passes,
// 4294967296 does not.
bool ContextNumber(const QString& digits, std::uint32_t& context)
{
    bool ok = false;
    const qulonglong value = digits.toULongLong(&ok);
    if (!ok || value > 0xFFFFFFFFULL)
        return false;
    context = static_cast<std::uint32_t>(value);
    return true;
}

} // namespace

bool HelpFile::Load(const std::string& path, QString& error)
{
    const QString name = QString::fromStdString(path);
    // Only a regular file of a help file's size: a FIFO would hang the viewer and
    // a device such as /dev/zero would never end.
    const FileContents file = ReadRegularFile(path, HelpFileSizeLimit);
    if (file.Outcome != FileReadOutcome::Read) {
        error = QStringLiteral("The help file \"%1\" cannot be opened: %2.").arg(name, QString::fromStdString(file.Reason));
        return false;
    }
    if (!Parse(QString::fromUtf8(file.Bytes.data(), static_cast<qsizetype>(file.Bytes.size())))) {
        error = QStringLiteral("The file \"%1\" is not a help file: it holds no help topics.").arg(name);
        return false;
    }
    return true;
}

bool HelpFile::Parse(const QString& html)
{
    // Each parse starts afresh, since style sheets are appended and try_emplace would keep old
    // topics; a document without topics therefore leaves none from an earlier one.
    DocumentTitle = QStringLiteral("Help");
    StyleSheets.clear();
    Topics.clear();
    FirstContext = 0;

    static const QRegularExpression title(QStringLiteral(R"(<title[^>]*>(.*?)</title\s*>)"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    if (const auto match = title.match(html); match.hasMatch()) {
        // Going through a fragment decodes entities, so "A &amp; B" becomes "A & B"; TopicPage
        // escapes the title again.
        const QString text = QTextDocumentFragment::fromHtml(match.captured(1)).toPlainText().simplified();
        if (!text.isEmpty())
            DocumentTitle = text;
    }

    static const QRegularExpression style(QStringLiteral(R"(<style\b[^>]*>.*?</style\s*>)"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    for (auto it = style.globalMatch(html); it.hasNext();)
        StyleSheets += it.next().captured(0);

    static const QRegularExpression bodyEnd(QStringLiteral(R"(</body\s*>)"), QRegularExpression::CaseInsensitiveOption);
    qsizetype end = html.lastIndexOf(bodyEnd);
    if (end < 0)
        end = html.size();

    struct Start {
        std::uint32_t Context;
        qsizetype Offset;
    };
    std::vector<Start> starts;
    for (auto it = TopicHeading().globalMatch(html); it.hasNext();) {
        const auto match = it.next();
        std::uint32_t context = 0;
        // A heading whose number is refused starts no topic, so its text stays with the topic
        // before it.
        if (match.capturedStart() < end && ContextNumber(match.captured(1), context))
            starts.push_back({context, match.capturedStart()});
    }
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const qsizetype stop = i + 1 < starts.size() ? starts[i + 1].Offset : end;
        // A context number given twice keeps its first topic, as a reader of the
        // file would expect from the top down.
        Topics.try_emplace(starts[i].Context, html.mid(starts[i].Offset, stop - starts[i].Offset));
    }
    if (starts.empty())
        return false;
    // The first in the document, not the lowest in the map: headings 200 and then 100 make 200 the
    // contents.
    FirstContext = starts.front().Context;
    return true;
}

QString HelpFile::TopicPage(std::uint32_t context, const QString& note) const
{
    const auto found = Topics.find(context);
    if (found == Topics.end())
        return {};
    // One arg call with all four texts fills the places in a single pass, so a "%1" inside a topic
    // is left as it stands.
    return QStringLiteral("<html><head><title>%1</title>%2</head><body>%3%4</body></html>")
        .arg(DocumentTitle.toHtmlEscaped(), StyleSheets, note, found->second);
}

bool ContextOfLink(const QString& link, std::uint32_t& context)
{
    // The whole link has to match, so "other.html#context-200" does not count as a topic link.
    static const QRegularExpression topicLink(QStringLiteral(R"(^#context-(\d+)$)"));
    const auto match = topicLink.match(link);
    return match.hasMatch() && ContextNumber(match.captured(1), context);
}
