#include "platform/help/helpbrowser.h"

#include "platform/help/helponhelp.h"
#include "platform/help/helptextaccessible.h"

#include <QDesktopServices>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrlQuery>

namespace {

const QString TopicScheme = QStringLiteral("topic");
const QString HelpOnHelpName = QStringLiteral("helponhelp");
const QString UnknownKey = QStringLiteral("unknown");

} // namespace

HelpBrowser::HelpBrowser(QWidget* parent)
    : QTextBrowser(parent)
{
    // Links are followed here, so that a link to a topic opens that topic's page
    // instead of looking for an anchor in the page shown.
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &HelpBrowser::FollowLink);
    // The keys move a caret through the text, as a reader follows it line by line.
    setTextInteractionFlags(textInteractionFlags() | Qt::TextSelectableByKeyboard);
    InstallHelpTextAccessibility();
    connect(this, &QTextEdit::cursorPositionChanged, this, [this] { FollowLinkFocus(*this); });
    connect(this, &QTextBrowser::sourceChanged, this, &HelpBrowser::NameByTopic);
    NameByTopic();
}

bool HelpBrowser::focusNextPrevChild(bool next)
{
    // Tab selects the next link without a signal of the caret's move.
    const bool handled = QTextBrowser::focusNextPrevChild(next);
    FollowLinkFocus(*this);
    return handled;
}

void HelpBrowser::NameByTopic()
{
    setAccessibleName(TopicTitle());
}

QString HelpBrowser::TopicTitle() const
{
    for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() > 0 && !block.text().trimmed().isEmpty())
            return block.text().simplified();
    }
    return QStringLiteral("Help topic");
}

void HelpBrowser::SetHelpFile(HelpFile file)
{
    Topics = std::move(file);
    clearHistory();
    clear();
}

void HelpBrowser::ShowTopic(std::uint32_t context)
{
    Go(TopicAddress(context));
}

void HelpBrowser::ShowContents()
{
    ShowTopic(Topics.ContentsContext());
}

void HelpBrowser::ShowContentsInsteadOf(std::uint32_t unknown)
{
    QUrl address = TopicAddress(Topics.ContentsContext());
    QUrlQuery query;
    query.addQueryItem(UnknownKey, QString::number(unknown));
    address.setQuery(query);
    Go(address);
}

void HelpBrowser::ShowHelpOnHelp()
{
    Go(HelpOnHelpAddress());
}

QUrl HelpBrowser::TopicAddress(std::uint32_t context)
{
    QUrl address;
    address.setScheme(TopicScheme);
    address.setPath(QString::number(context));
    return address;
}

QUrl HelpBrowser::HelpOnHelpAddress()
{
    QUrl address;
    address.setScheme(TopicScheme);
    address.setPath(HelpOnHelpName);
    return address;
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name)
{
    if (name.scheme() != TopicScheme)
        return QTextBrowser::loadResource(type, name);
    if (name.path() == HelpOnHelpName)
        return HelpOnHelpPage();
    bool ok = false;
    const std::uint32_t context = name.path().toUInt(&ok);
    if (!ok)
        return {};
    QString note;
    const QString unknown = QUrlQuery(name).queryItemValue(UnknownKey);
    if (!unknown.isEmpty()) {
        note = QStringLiteral("<p style=\"background-color:#fff4c0; padding:4px\"><b>Note:</b> this help file has "
                              "no topic number %1, so its contents are shown instead.</p>")
                   .arg(unknown.toHtmlEscaped());
    }
    return Topics.TopicPage(context, note);
}

void HelpBrowser::Go(const QUrl& address)
{
    // The page shown is read again rather than kept: a new help file may hold new
    // text under the same address, and asking again for a topic starts it afresh.
    if (source() == address) {
        reload();
        NameByTopic();
    } else
        setSource(address, QTextDocument::HtmlResource);
}

void HelpBrowser::FollowLink(const QUrl& link)
{
    // The browser hands over a link resolved against the page shown, so that
    // "#context-100" on the contents arrives as "topic:10#context-100"; a link
    // within the help file is known by its fragment alone.
    const bool withinFile = link.hasFragment() && (link.scheme() == TopicScheme || (link.isRelative() && link.path().isEmpty()));
    std::uint32_t context = 0;
    if (withinFile && ContextOfLink(QStringLiteral("#") + link.fragment(), context)) {
        if (Topics.HasTopic(context))
            ShowTopic(context);
        else
            ShowContentsInsteadOf(context);
        return;
    }
    if (link.scheme() == TopicScheme) {
        Go(link);
        return;
    }
    if (link.isRelative() && link.path().isEmpty() && link.hasFragment()) {
        scrollToAnchor(link.fragment());
        return;
    }
    QDesktopServices::openUrl(link);
}
