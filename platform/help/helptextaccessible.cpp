/*
 * Gives a screen reader the help text as a document with a text interface, and the link selected
 * in it as a child with the focus. Once installed, the factory answers Qt's queries for a help
 * browser or its link object with one of two interfaces. Neither keeps state of its own: they read
 * the browser's document and caret at each call, and the link's name from a property.
 * FollowLinkFocus turns the caret into a link object, at most one at a time, which the document
 * interface then counts as its last child.
 */
#include "platform/help/helptextaccessible.h"

#include "platform/help/helpbrowser.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace {

// The object name is what ties the parts together: FollowLinkFocus sets it, FocusedLinkOf searches
// by it and the factory recognises the link by it.
const QString FocusedLinkName = QStringLiteral("FocusedLink");

// Null for a plain text browser too, so that the factory leaves such a widget to Qt's own
// interface.
HelpBrowser* BrowserOf(QObject* object)
{
    return object != nullptr && object->isWidgetType() ? dynamic_cast<HelpBrowser*>(object) : nullptr;
}

QObject* FocusedLinkOf(const HelpBrowser& browser)
{
    return browser.findChild<QObject*>(FocusedLinkName, Qt::FindDirectChildrenOnly);
}

// The text of the document as offsets count it: one character for each block's end.
QString DocumentText(const QTextDocument& document)
{
    // Both replacements put one character in place of one, so an offset into this text is also a
    // cursor position in the document. Replacing a separator by more or fewer characters would
    // shift every offset after it.
    QString text = document.toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    if (!text.isEmpty() && text.back() == u'\n')
        text.chop(1);
    return text;
}

// Offsets coming from outside are clamped before they reach a QTextCursor, which ignores a
// position outside the document and would stay where it was.
class HelpTextAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit HelpTextAccessible(HelpBrowser* browser)
        : QAccessibleWidget(browser, QAccessible::Document)
    {
    }

    HelpBrowser& Browser() const { return *static_cast<HelpBrowser*>(widget()); }
    QTextDocument& Document() const { return *Browser().document(); }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast to the text interface must come before the turn into void*: it is the second
        // base class, so its address differs from that of the object, and the caller casts the
        // pointer straight back to that type.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }

    // The base class counts child widgets only, and the link is a plain QObject, so it is added
    // here. It takes the index after the last widget: with two child widgets they are 0 and 1, the
    // link is 2 and the count is 3. child and indexOfChild must keep to the same numbering.
    int childCount() const override { return QAccessibleWidget::childCount() + (FocusedLinkOf(Browser()) ? 1 : 0); }
    QAccessibleInterface* child(int index) const override
    {
        const int widgets = QAccessibleWidget::childCount();
        if (index < widgets)
            return QAccessibleWidget::child(index);
        QObject* link = FocusedLinkOf(Browser());
        return index == widgets && link != nullptr ? QAccessible::queryAccessibleInterface(link) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        QObject* link = FocusedLinkOf(Browser());
        if (child != nullptr && link != nullptr && child->object() == link)
            return QAccessibleWidget::childCount();
        return QAccessibleWidget::indexOfChild(child);
    }

    // The text interface, on the document and the browser's caret.
    QString text(int startOffset, int endOffset) const override
    {
        // A reversed range gives an empty text. Without the max, a range from 7 to 3 would ask mid
        // for -4 characters, which it takes to mean everything up to the end.
        return DocumentText(Document()).mid(startOffset, std::max(0, endOffset - startOffset));
    }
    // The text is built anew for each call, so the cost grows with the document.
    int characterCount() const override { return static_cast<int>(DocumentText(Document()).size()); }
    int cursorPosition() const override { return Browser().textCursor().position(); }
    void setCursorPosition(int position) override
    {
        // textCursor gives a copy, so the browser's caret moves only when the copy is set back.
        // The same holds for the selection methods below.
        QTextCursor cursor = Browser().textCursor();
        cursor.setPosition(std::clamp(position, 0, characterCount()));
        Browser().setTextCursor(cursor);
    }
    // There is one selection at most, with index 0; any other index, or no selection, gives the
    // empty range 0 to 0.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        const QTextCursor cursor = Browser().textCursor();
        const bool selected = selectionIndex == 0 && cursor.hasSelection();
        *startOffset = selected ? cursor.selectionStart() : 0;
        *endOffset = selected ? cursor.selectionEnd() : 0;
    }
    int selectionCount() const override { return Browser().textCursor().hasSelection() ? 1 : 0; }
    // A text browser has a single selection, so adding one replaces the one before.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int) override
    {
        QTextCursor cursor = Browser().textCursor();
        cursor.clearSelection();
        Browser().setTextCursor(cursor);
    }
    void setSelection(int, int startOffset, int endOffset) override
    {
        QTextCursor cursor = Browser().textCursor();
        cursor.setPosition(std::clamp(startOffset, 0, characterCount()));
        // KeepAnchor leaves the anchor at startOffset and puts the caret at endOffset; a plain
        // setPosition would move both and select nothing.
        cursor.setPosition(std::clamp(endOffset, 0, characterCount()), QTextCursor::KeepAnchor);
        Browser().setTextCursor(cursor);
    }

    // A line is one as laid out in the window, with the end of its paragraph.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override
    {
        // The base class works out the other boundaries from the bare text, which does not show
        // where the window wraps a line.
        if (boundaryType != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
        const QString all = DocumentText(Document());
        const int position = std::clamp(offset, 0, static_cast<int>(all.size()));
        const QTextBlock block = Document().findBlock(position);
        const QTextLayout* layout = block.layout();
        // The layout counts from the start of its block, hence the subtraction here and the
        // addition of the block's position below.
        const QTextLine line = layout != nullptr ? layout->lineForTextPosition(position - block.position()) : QTextLine();
        // A block that has not been laid out has no lines; the whole paragraph then stands for the
        // line.
        if (!line.isValid()) {
            *startOffset = block.position();
            *endOffset = std::min(static_cast<int>(all.size()), block.position() + block.length());
        } else {
            *startOffset = block.position() + line.textStart();
            // Only a paragraph's last line takes in the newline. In a block at 10 whose two lines
            // hold 20 and 5 characters, the first runs from 10 to 30 and the second from 30 to 36.
            // After the last paragraph there is no newline, and the min stops at the end of the
            // text.
            const bool lastLine = line.lineNumber() == layout->lineCount() - 1;
            *endOffset = std::min(static_cast<int>(all.size()),
                                  *startOffset + line.textLength() + (lastLine ? 1 : 0));
        }
        return all.mid(*startOffset, *endOffset - *startOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override
    {
        if (boundaryType != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textBeforeOffset(offset, boundaryType, startOffset, endOffset);
        int start = 0;
        int end = 0;
        textAtOffset(offset, boundaryType, &start, &end);
        if (start == 0) {
            *startOffset = *endOffset = -1;
            return {};
        }
        // The character before this line's start belongs to the line above, be it a wrapped line
        // or the end of a paragraph. For a line from 30 to 36, offset 29 finds the one from 10 to
        // 30.
        return textAtOffset(start - 1, boundaryType, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override
    {
        if (boundaryType != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAfterOffset(offset, boundaryType, startOffset, endOffset);
        int start = 0;
        int end = 0;
        textAtOffset(offset, boundaryType, &start, &end);
        if (end >= characterCount()) {
            *startOffset = *endOffset = -1;
            return {};
        }
        // The end offset is exclusive, so it is already the first character of the next line.
        return textAtOffset(end, boundaryType, startOffset, endOffset);
    }

    QRect characterRect(int offset) const override
    {
        QTextCursor cursor(&Document());
        cursor.setPosition(std::clamp(offset, 0, characterCount()));
        QRect place = Browser().cursorRect(cursor);
        // cursorRect gives the thin place of a caret, so an average character's width stands in
        // for the real one.
        place.setWidth(Browser().fontMetrics().averageCharWidth());
        return QRect(Browser().viewport()->mapToGlobal(place.topLeft()), place.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint inside = Browser().viewport()->mapFromGlobal(point);
        if (!Browser().viewport()->rect().contains(inside))
            return -1;
        return Browser().cursorForPosition(inside).position();
    }
    void scrollToSubstring(int startIndex, int) override
    {
        QTextCursor cursor(&Document());
        cursor.setPosition(std::clamp(startIndex, 0, characterCount()));
        const QRect place = Browser().cursorRect(cursor);
        // The place is measured from the top of the viewport, so adding it to the scroll value
        // brings that line to the top. The scroll bar keeps the sum within its range.
        Browser().verticalScrollBar()->setValue(Browser().verticalScrollBar()->value() + place.top());
    }
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = std::max(offset, characterCount());
        return {};
    }
};

// The link that Tab has selected, named by its text.
class FocusedLinkAccessible final : public QAccessibleObject {
public:
    explicit FocusedLinkAccessible(QObject* link)
        : QAccessibleObject(link)
    {
    }

    // The cast relies on the factory, which makes this interface only for a link object whose
    // parent is a HelpBrowser.
    HelpBrowser& Browser() const { return *static_cast<HelpBrowser*>(object()->parent()); }

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(&Browser()); }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::Link; }
    QWindow* window() const override { return Browser().window()->windowHandle(); }
    // The place of the caret at the start of the selection, in screen coordinates. It is read from
    // the browser at each call, so it follows scrolling.
    QRect rect() const override
    {
        const QTextCursor cursor = Browser().textCursor();
        QTextCursor start(Browser().document());
        start.setPosition(cursor.selectionStart());
        const QRect place = Browser().cursorRect(start);
        return QRect(Browser().viewport()->mapToGlobal(place.topLeft()), place.size());
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? object()->property("text").toString() : QString();
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.focusable = true;
        // The link object cannot hold the keyboard focus itself; the browser holds it on the
        // link's behalf.
        s.focused = Browser().hasFocus();
        s.linked = true;
        return s;
    }
};

} // namespace

void FollowLinkFocus(HelpBrowser& browser)
{
    const QTextCursor cursor = browser.textCursor();
    // charFormat describes the character before the caret, so with the caret at the selection's
    // end it is the link's last character that is tested.
    const bool onLink = browser.hasFocus() && cursor.hasSelection() && cursor.charFormat().isAnchor();
    // The old child goes before the test, so it is gone whether or not the caret is on a link, and
    // FocusedLinkOf never has two to choose from.
    delete FocusedLinkOf(browser);
    if (!onLink)
        return;
    auto* link = new QObject(&browser);
    // Name and text must be set before the event is sent, because a query it sets off finds the
    // interface by the name and reads the text.
    link->setObjectName(FocusedLinkName);
    link->setProperty("text", cursor.selectedText().simplified());
    QAccessibleEvent focus(link, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

namespace {

// Qt asks with the class name of the object and then with those of its base classes, so "QObject"
// comes up for objects of many kinds; the object name and the parent single out the link. Null
// lets Qt go on to its other factories. Qt owns the interface returned.
QAccessibleInterface* HelpTextInterfaces(const QString& className, QObject* object)
{
    if (className == QLatin1String("QTextBrowser")) {
        if (HelpBrowser* browser = BrowserOf(object))
            return new HelpTextAccessible(browser);
    }
    if (className == QLatin1String("QObject") && object->objectName() == FocusedLinkName &&
        BrowserOf(object->parent()) != nullptr)
        return new FocusedLinkAccessible(object);
    return nullptr;
}

} // namespace

// Qt keeps the interface it first makes for an object, so a browser queried before this call would
// stay with the toolkit's own.
void InstallHelpTextAccessibility()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(HelpTextInterfaces);
}
