/*
 * Paints a label's text itself, splitting it at line breaks and wrapping each paragraph to the
 * width of the contents, with one running height carried across all paragraphs.
 */
#include "platform/dialog/dialogstatictext.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

DialogStaticText::DialogStaticText(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    // Plain text keeps markup characters in a message literal, as the painting below draws them.
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
}

void DialogStaticText::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    const QRectF area = contentsRect();
    const QFontMetrics metrics(font());
    QTextOption option((alignment() & Qt::AlignHCenter) != 0 ? Qt::AlignHCenter : Qt::AlignLeft);
    option.setWrapMode(QTextOption::WordWrap);

    qreal y = area.top();
    // Each line of the text is a paragraph of its own; an empty one lays out as one
    // blank line.
    for (const QString& paragraph : text().split(u'\n')) {
        QTextLayout layout(paragraph, font());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(area.width());
            // Positions are relative to the draw origin, the area's top left: with a font height
            // of 13, successive lines stand at 0, 13 and 26.
            line.setPosition(QPointF(0, y - area.top()));
            y += metrics.height();
        }
        layout.endLayout();
        layout.draw(&painter, area.topLeft());
    }
}
