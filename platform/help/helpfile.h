#pragma once

// The topics of one help file. A help file is an HTML document in which every
// topic begins with a heading whose id is "context-" and its context number, for
// example <h2 id="context-100">, and runs to the next such heading or the end of
// the body. The first topic is the contents. HelpFile reads the document and
// hands out each topic as a page of its own, with the document's style sheet; it
// neither shows anything nor tells the user about errors.

#include <QString>

#include <cstdint>
#include <map>
#include <string>

class HelpFile final {
public:
    // Reads the file at path. False when it cannot be read or holds no topic;
    // error then says why, in a sentence for the user.
    bool Load(const std::string& path, QString& error);

    // Takes the topics from an HTML document. False when it holds none.
    bool Parse(const QString& html);

    // The text of the document's title element, or "Help" when it has none.
    const QString& Title() const { return DocumentTitle; }

    bool HasTopic(std::uint32_t context) const { return Topics.contains(context); }
    std::uint32_t ContentsContext() const { return FirstContext; }

    // The topic of context as a whole HTML page, with note (already HTML) above
    // it when note is not empty; an empty text when there is no such topic.
    QString TopicPage(std::uint32_t context, const QString& note = {}) const;

private:
    QString DocumentTitle = QStringLiteral("Help");
    QString StyleSheets;
    std::map<std::uint32_t, QString> Topics;
    std::uint32_t FirstContext = 0;
};

// The context number that a link to a topic names ("#context-200" gives 200), or
// false when the link goes elsewhere.
bool ContextOfLink(const QString& link, std::uint32_t& context);
