#pragma once

// The text view of the help viewer: a browser whose pages are the topics of one
// help file and the viewer's own help on using help, each named by a "topic:"
// address ("topic:200", "topic:helponhelp"), so that Back and Forward walk the
// topics read. Links of the form "#context-200" lead to topics; links to web
// pages are handed to the desktop. It does not read files or report errors.

#include "platform/help/helpfile.h"

#include <QTextBrowser>

#include <cstdint>

class HelpBrowser final : public QTextBrowser {
public:
    explicit HelpBrowser(QWidget* parent = nullptr);

    // Takes over the topics of file and forgets the pages read so far.
    void SetHelpFile(HelpFile file);
    const HelpFile& File() const { return Topics; }

    void ShowTopic(std::uint32_t context);
    void ShowContents();
    // The contents, with a note above them that there is no topic unknown.
    void ShowContentsInsteadOf(std::uint32_t unknown);
    void ShowHelpOnHelp();

    // The address of a topic's page and of the help on using help.
    static QUrl TopicAddress(std::uint32_t context);
    static QUrl HelpOnHelpAddress();

    // The title of the page shown, its first heading; "Help topic" before any.
    // It is also the text's name for assistive technology.
    QString TopicTitle() const;

protected:
    QVariant loadResource(int type, const QUrl& name) override;
    bool focusNextPrevChild(bool next) override;

private:
    void Go(const QUrl& address);
    void FollowLink(const QUrl& link);
    void NameByTopic();

    HelpFile Topics;
};
