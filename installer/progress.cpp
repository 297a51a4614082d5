/*
 * Stateless integer arithmetic for the status dialog, which calls StatusBarOf at set-up,
 * ProgressOf for each file and the other two while painting.
 */
#include "installer/progress.h"

#include <algorithm>
#include <cstdint>

Rect StatusBarOf(int h, int w, int clientLeft, int clientRight)
{
    // With h = 16, w = 7 and a client area from 0 to 210, the bar is {17, 52, 192, 72}.
    const int top = (6 * h) / 2 + 4;
    const int width = 25 * w;
    const int left = (clientLeft + clientRight - width) / 2;
    return {left, top, left + width, top + (5 * h) / 4};
}

Progress ProgressOf(int j, int n, int barWidth)
{
    const std::int32_t width = barWidth;
    const std::int32_t count = std::max<std::int32_t>(1, n);
    Progress progress;
    // On a 200 pixel bar, up to 2000 files come here: file 5 of 40 fills 25 pixels and shows 12
    // percent.
    if (10 * width >= n) {
        progress.Fill = static_cast<int>((static_cast<std::int32_t>(j) * width) / count);
        progress.Percent = static_cast<int>((static_cast<std::int32_t>(j) * 100) / count);
    } else {
        // Very many files for the bar: the products above would overflow, so the
        // count is divided first.
        progress.Fill = static_cast<int>(j / std::max<std::int32_t>(1, n / width));
        progress.Percent = static_cast<int>(j / std::max<std::int32_t>(1, n / 100));
    }
    progress.Fill = std::max(1, progress.Fill);
    return progress;
}

int PercentTextTop(const Rect& bar, int textHeight)
{
    return std::max(bar.top + 1, std::min(bar.top + 2, bar.bottom - textHeight));
}

std::uint32_t InverseColourOf(std::uint32_t colour)
{
    // The mask keeps the top byte zero: 0x00C0C0C0 gives 0x003F3F3F.
    return ~colour & 0x00FFFFFFu;
}
