#pragma once

// The static text control of a dialog: wrapped text, left-aligned or centred,
// from the top of its rectangle. Its lines stand one font height apart, without
// the extra leading a label adds, because the dialogs' templates give a text
// exactly as many lines as the font's height times the line count: with leading,
// the last line of a long question would be cut off at the bottom.
//
// It is a QLabel in every other way, so the dialog reads and changes its text as
// a label's.

#include <QLabel>

class DialogStaticText final : public QLabel {
    Q_OBJECT

public:
    DialogStaticText(const QString& text, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};
