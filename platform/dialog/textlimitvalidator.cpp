#include "platform/dialog/textlimitvalidator.h"

#include <QLineEdit>

#include <algorithm>

namespace {

// The number of characters in text, a surrogate pair counting once.
std::size_t CharacterCount(const QString& text)
{
    std::size_t count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        ++count;
    }
    return count;
}

// The start of the character that ends just before index.
qsizetype CharacterBefore(const QString& text, qsizetype index)
{
    if (index >= 2 && text.at(index - 1).isLowSurrogate() && text.at(index - 2).isHighSurrogate())
        return index - 2;
    return index - 1;
}

} // namespace

TextLimitValidator::TextLimitValidator(QObject* parent)
    : QValidator(parent)
{
}

QValidator::State TextLimitValidator::validate(QString& input, int& position) const
{
    if (UpperCase)
        input = input.toUpper();
    if (Limit == 0)
        return Acceptable;
    std::size_t excess = CharacterCount(input);
    if (excess <= Limit)
        return Acceptable;
    excess -= Limit;
    // What came in last stands just before the cursor; it goes first.
    qsizetype end = std::clamp<qsizetype>(position, 0, input.size());
    qsizetype begin = end;
    for (; excess > 0 && begin > 0; --excess)
        begin = CharacterBefore(input, begin);
    input.remove(begin, end - begin);
    position = static_cast<int>(begin);
    // A cursor too near the start to take it all: the rest goes from the end.
    for (; excess > 0; --excess)
        input.truncate(CharacterBefore(input, input.size()));
    position = std::min(position, static_cast<int>(input.size()));
    return Acceptable;
}

TextLimitValidator& TextLimitOf(QLineEdit& edit)
{
    if (auto* own = dynamic_cast<const TextLimitValidator*>(edit.validator()))
        return const_cast<TextLimitValidator&>(*own);
    auto* made = new TextLimitValidator(&edit); // owned by the edit field
    edit.setValidator(made);
    return *made;
}
