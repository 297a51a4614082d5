#include "printing/textblock.h"

#include "platform/gdi/devicecontext.h"

#include <cstddef>

namespace {

bool IsBreak(char c)
{
    return c == ' ' || c == '\0' || c == '\r' || c == '\n';
}

bool EndsLine(char c)
{
    return c == '\0' || c == '\r' || c == '\n';
}

} // namespace

int LayOutTextBlock(DeviceContext& dc, std::string_view text, const Rect& column, const TextBlockStyle& style,
                    TextBlockMode mode)
{
    const std::size_t zero = text.find('\0');
    if (zero != std::string_view::npos)
        text = text.substr(0, zero);
    const std::size_t length = text.size();
    const auto at = [&](std::size_t i) { return i < length ? text[i] : '\0'; };
    const auto width = [&](std::size_t from, std::size_t to) {
        return dc.GetTextExtent(text.substr(from, to - from)).cx;
    };

    // Measuring and drawing both set the heading in its bold font, so the height
    // measured is the height drawn.
    dc.SelectObject(style.HeadingFont);
    int x = column.left + style.AverageWidth;
    int y = column.top;
    int avail = column.right - column.left - style.AverageWidth - style.MaximumWidth;
    std::size_t start = 0;
    bool first = true;

    for (;;) {
        // The line runs to the last break whose text from the line's start fits.
        std::size_t end = start;
        bool found = false;
        std::size_t i = start;
        for (;; ++i) {
            const char c = at(i);
            if (!IsBreak(c))
                continue;
            // An empty line always fits, so a line never comes out empty-handed.
            if (i > start && width(start, i) > avail)
                break;
            end = i;
            found = true;
            if (EndsLine(c))
                break;
        }

        std::size_t next = 0;
        bool done = false;
        if (!found) {
            // A word wider than the line: break it after its last character that
            // fits, and at least after one, and go on with the rest of it.
            end = start + 1;
            while (end < i && width(start, end + 1) <= avail)
                ++end;
            next = end;
        } else if (end >= length) {
            done = true;
        } else {
            // The break character, or a CR LF pair, is not printed.
            next = end + 1;
            if (at(next) == '\n')
                ++next;
        }

        if (mode == TextBlockMode::Draw)
            dc.TextOut(x, y, text.substr(start, end - start));
        dc.SelectObject(style.TextFont);

        if (first) {
            first = false;
            x += style.MaximumWidth;
            avail -= style.MaximumWidth;
            y += style.LineHeight / 4;
        } else {
            y += style.LineHeight;
        }
        if (done)
            break;
        start = next;
    }
    return y - column.top;
}
