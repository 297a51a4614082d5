#include "printing/textblock.h"

#include "platform/gdi/devicecontext.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

bool IsBreak(char c)
{
    return c == ' ' || c == '\0' || c == '\r' || c == '\n';
}

bool EndsLine(char c)
{
    return c == '\0' || c == '\r' || c == '\n';
}

// The first of count candidates, numbered from 0, that is too wide, or count
// when none is; a candidate's text holds the text of every candidate before it,
// so once one is too wide so is every one after it. The width of a text grows
// with its length (the fonts are set without kerning, and no character takes
// width away), so this is the very candidate a walk from the first would stop
// at, found with a few measurements instead of one for each: the search starts
// at the guess, steps away from it by 1, 2, 4, ... candidates until it passes
// the boundary, and halves the interval left.
template <typename TooWide>
std::size_t FirstTooWide(std::size_t count, std::size_t guess, TooWide tooWide)
{
    // The candidates below low fit, those from high on are too wide.
    std::size_t low = 0;
    std::size_t high = count;
    if (count == 0)
        return 0;
    guess = std::min(guess, count - 1);
    if (tooWide(guess)) {
        high = guess;
        for (std::size_t step = 1; high > low; step *= 2) {
            const std::size_t probe = high > step ? high - step : 0;
            if (!tooWide(probe)) {
                low = probe + 1;
                break;
            }
            high = probe;
        }
    } else {
        low = guess + 1;
        for (std::size_t step = 1; low < high; step *= 2) {
            const std::size_t probe = std::min(low + step - 1, high - 1);
            if (tooWide(probe)) {
                high = probe;
                break;
            }
            low = probe + 1;
        }
    }
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (tooWide(middle))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

// Where a line ends: its text runs from its start to End, and the next line
// starts at Next, unless it is the text's last.
struct LineEnd {
    std::size_t End = 0;
    std::size_t Next = 0;
    bool Last = false;
};

// Breaks the lines of one block's text, measuring each candidate text as the
// device measures it, as the drawing will.
class LineBreaker {
public:
    LineBreaker(DeviceContext& dc, std::string_view text, int averageWidth)
        : Dc(dc)
        , Text(text)
        , CharacterWidth(std::max(averageWidth, 1))
    {
    }

    // The line from start that is at most avail pixels wide in the font selected.
    LineEnd Find(std::size_t start, int avail)
    {
        // About where the line ends, where the searches start.
        const std::size_t guessed = start + static_cast<std::size_t>(std::max(avail, 0) / CharacterWidth);
        // A break at the line's start is an empty line, which always fits, so a
        // line never comes out empty-handed; when that break ends a line of the
        // text the line is that empty line.
        const bool startsAtBreak = IsBreak(At(start));
        std::size_t end = start;
        if (!(startsAtBreak && EndsLine(At(start)))) {
            FindBreaks(start);
            const std::size_t fitting = FittingBreaks(start, avail, guessed);
            if (fitting > 0)
                end = Breaks[fitting - 1];
            else if (!startsAtBreak)
                return SplitWord(start, avail, guessed, Breaks.front());
        }
        if (end >= Text.size())
            return {end, end, true};
        // The break character, or a CR LF pair, is not printed.
        std::size_t next = end + 1;
        if (At(next) == '\n')
            ++next;
        return {end, next, false};
    }

private:
    char At(std::size_t i) const { return i < Text.size() ? Text[i] : '\0'; }

    int Width(std::size_t from, std::size_t to) const
    {
        return Dc.GetTextExtent(Text.substr(from, to - from)).cx;
    }

    // The places a line from start may end: its break characters after its
    // first, up to the first that ends a line of the text.
    void FindBreaks(std::size_t start)
    {
        Breaks.clear();
        for (std::size_t i = start + 1;; ++i) {
            if (!IsBreak(At(i)))
                continue;
            Breaks.push_back(i);
            if (EndsLine(At(i)))
                return;
        }
    }

    // How many of the breaks have text from start that fits: the line runs to
    // the last of them. The widest text that fitted sets the width per
    // character the next line's guess is made with, which guesses most lines
    // right to a word.
    std::size_t FittingBreaks(std::size_t start, int avail, std::size_t guessed)
    {
        // The search starts at the last break within the guessed length.
        const auto within = std::upper_bound(Breaks.begin(), Breaks.end(), guessed) - Breaks.begin();
        const std::size_t guess = within > 0 ? static_cast<std::size_t>(within - 1) : 0;
        std::size_t fittedEnd = start;
        int fittedWidth = 0;
        const std::size_t fitting = FirstTooWide(Breaks.size(), guess, [&](std::size_t k) {
            const int width = Width(start, Breaks[k]);
            if (width <= avail && Breaks[k] > fittedEnd) {
                fittedEnd = Breaks[k];
                fittedWidth = width;
            }
            return width > avail;
        });
        if (fittedWidth > 0)
            CharacterWidth = static_cast<double>(fittedWidth) / static_cast<double>(fittedEnd - start);
        return fitting;
    }

    // A word wider than the line, up to the break tooWide: broken after its last
    // character that fits, and at least after one; the next line goes on with
    // the rest of it. The candidate ends are start + 2 up to the break.
    LineEnd SplitWord(std::size_t start, int avail, std::size_t guessed, std::size_t tooWide) const
    {
        const std::size_t candidates = tooWide > start + 2 ? tooWide - (start + 2) : 0;
        const std::size_t guess = guessed > start + 2 ? guessed - (start + 2) : 0;
        const std::size_t end = start + 1 + FirstTooWide(candidates, guess, [&](std::size_t k) {
            return Width(start, start + 2 + k) > avail;
        });
        return {end, end, false};
    }

    DeviceContext& Dc;
    std::string_view Text;
    std::vector<std::size_t> Breaks;
    // The pixels a character takes, to guess where a line ends: the font's
    // average at first, then what the last line measured.
    double CharacterWidth = 1;
};

} // namespace

int LayOutTextBlock(DeviceContext& dc, std::string_view text, const Rect& column, const TextBlockStyle& style,
                    TextBlockMode mode)
{
    const std::size_t zero = text.find('\0');
    if (zero != std::string_view::npos)
        text = text.substr(0, zero);
    LineBreaker breaker(dc, text, style.AverageWidth);

    // Measuring and drawing both set the heading in its bold font, so the height
    // measured is the height drawn.
    dc.SelectObject(style.HeadingFont);
    int x = column.left + style.AverageWidth;
    int y = column.top;
    int avail = column.right - column.left - style.AverageWidth - style.MaximumWidth;
    std::size_t start = 0;
    bool first = true;

    for (;;) {
        const LineEnd line = breaker.Find(start, avail);
        if (mode == TextBlockMode::Draw)
            dc.TextOut(x, y, text.substr(start, line.End - start));
        dc.SelectObject(style.TextFont);

        if (first) {
            first = false;
            x += style.MaximumWidth;
            avail -= style.MaximumWidth;
            y += style.LineHeight / 4;
        } else {
            y += style.LineHeight;
        }
        if (line.Last)
            break;
        start = line.Next;
    }
    return y - column.top;
}
