#pragma once

// The limit of an edit field, counted in characters as the program counts them
// (a character outside the Basic Multilingual Plane, an emoji, is one character,
// though the toolkit holds it in two 16-bit units), and the turning of typed
// letters into capitals for the fields that want it.
//
// Text beyond the limit is cut where it came in: what the user types or pastes
// at the cursor loses its end, as the toolkit's own limit does, and text the
// program sets loses its end. No character is ever cut in half.

#include <QValidator>

#include <cstddef>

class QLineEdit;

class TextLimitValidator final : public QValidator {
public:
    explicit TextLimitValidator(QObject* parent);

    // 0 for no limit.
    void SetLimit(std::size_t maxChars) { Limit = maxChars; }
    void SetUpperCase(bool upperCase) { UpperCase = upperCase; }

    State validate(QString& input, int& position) const override;

private:
    std::size_t Limit = 0;
    bool UpperCase = false;
};

// The validator of edit, made the first time it is asked for.
TextLimitValidator& TextLimitOf(QLineEdit& edit);
