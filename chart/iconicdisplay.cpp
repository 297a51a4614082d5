#include "chart/iconicdisplay.h"

#include "app/chartsettings.h"
#include "model/cycles.h"
#include "platform/gdi/devicecontext.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// Two colours closer than this, summed over red, green and blue, cannot be told
// apart on a small icon.
constexpr int LeastColourDistance = 96;

int Distance(COLORREF a, COLORREF b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
           std::abs(GetBValue(a) - GetBValue(b));
}

// The brightness of a colour as the eye weighs it, in thousandths of full white;
// from half of it on, black letters stand out better than white ones.
constexpr int HalfBrightness = 500;

int Brightness(COLORREF colour)
{
    return (299 * GetRValue(colour) + 587 * GetGValue(colour) + 114 * GetBValue(colour)) / 255;
}

} // namespace

COLORREF IconLetterColour(COLORREF text, COLORREF background)
{
    if (Distance(text, background) >= LeastColourDistance)
        return text;
    return Brightness(background) >= HalfBrightness ? RGB(0, 0, 0) : RGB(255, 255, 255);
}

bool IconDayChanged(int iconDay, int today)
{
    return iconDay != today;
}

int IconLetterX(int width, int cycleCount, int k)
{
    const int column = width / std::max(cycleCount, 1);
    return (k - 1) * column + 5;
}

void PaintIcon(DeviceContext& dc, const Rect& client, DayNumber today, DayNumber birth, const ChartSettings& settings)
{
    const DayPhases phases = CyclePhases(today, birth);
    const TextMetrics metrics = dc.GetTextMetrics();
    // Three rows: the top, one step down and two steps down, the last ending
    // near the bottom edge.
    const int step = (client.bottom - metrics.tmAscent - metrics.tmInternalLeading) / 2;

    dc.SetTextAlign(TA_CENTER | TA_TOP);
    dc.SetBkMode(TRANSPARENT);

    const COLORREF iconBackground = settings.DisplayColours[DisplayColour::IconBackground];
    const Brush background = CreateSolidBrush(iconBackground);
    dc.SelectObject(background);
    dc.Rectangle(client.left, client.top, client.right, client.bottom);
    dc.SelectObject(GetStockBrush(StockObject::BlackBrush));

    for (int k = 1; k <= settings.CycleCount && k <= CycleTotal; ++k) {
        int y = 0;
        if (phases[k] == CyclePhase::Critical)
            y = step;
        else if (phases[k] == CyclePhase::Negative)
            y = 2 * step;
        dc.SetTextColor(IconLetterColour(settings.DisplayColours[k], iconBackground));
        dc.TextOut(IconLetterX(client.right, settings.CycleCount, k), y, CycleNames[k].substr(0, 1));
    }
}
