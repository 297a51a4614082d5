/*
 * Keeps the drawing state and turns logical coordinates into device ones before handing them to
 * the backend's Draw primitives. Setters store the new value first, then call StateChanged and
 * return the old value, so a backend reading the state inside the hook sees the new one. ToDevice
 * adds the viewport origin on the way to a primitive, and DPtoLP takes it off again.
 */
#include "platform/gdi/devicecontext.h"

#include <utility>

Pen DeviceContext::SelectObject(const Pen& pen)
{
    Pen old = std::exchange(SelectedPen, pen);
    StateChanged(StateChange::Pen);
    return old;
}

Brush DeviceContext::SelectObject(const Brush& brush)
{
    Brush old = std::exchange(SelectedBrush, brush);
    StateChanged(StateChange::Brush);
    return old;
}

Font DeviceContext::SelectObject(const Font& font)
{
    Font old = std::exchange(SelectedFont, font);
    // The font has a hook of its own, called first, so a backend can realise the font before it
    // hears of the state change.
    FontChanged();
    StateChanged(StateChange::Font);
    return old;
}

unsigned DeviceContext::SetTextAlign(unsigned align)
{
    unsigned old = std::exchange(Align, align);
    StateChanged(StateChange::TextAlign);
    return old;
}

COLORREF DeviceContext::SetTextColor(COLORREF colour)
{
    COLORREF old = std::exchange(TextColourValue, colour);
    StateChanged(StateChange::TextColour);
    return old;
}

COLORREF DeviceContext::SetBkColor(COLORREF colour)
{
    COLORREF old = std::exchange(BackgroundColourValue, colour);
    StateChanged(StateChange::BackgroundColour);
    return old;
}

int DeviceContext::SetBkMode(int mode)
{
    // Only the two known modes are kept; anything else leaves the mode as it was,
    // so a wrong number can never make text lose its background rule.
    if (mode != TRANSPARENT && mode != OPAQUE)
        return BkMode;
    int old = std::exchange(BkMode, mode);
    StateChanged(StateChange::BackgroundMode);
    return old;
}

Point DeviceContext::SetViewportOrg(int x, int y)
{
    // Position is kept in logical units, so a new origin also shifts where the next LineTo starts
    // on the device.
    Point old = std::exchange(Origin, Point{x, y});
    StateChanged(StateChange::ViewportOrg);
    return old;
}

Point DeviceContext::DPtoLP(Point device) const
{
    // With the origin at (10, 20), device point (15, 50) is logical (5, 30).
    return {device.x - Origin.x, device.y - Origin.y};
}

Rect DeviceContext::DPtoLP(const Rect& device) const
{
    return {device.left - Origin.x, device.top - Origin.y, device.right - Origin.x, device.bottom - Origin.y};
}

void DeviceContext::MoveTo(int x, int y)
{
    Position = {x, y};
    StateChanged(StateChange::Position);
}

void DeviceContext::LineTo(int x, int y)
{
    // The position moves only after DrawLine, so CurrentPosition still gives the start during the
    // call. The move sends no StateChanged.
    DrawLine(ToDevice(Position.x, Position.y), ToDevice(x, y));
    Position = {x, y};
}

void DeviceContext::Polyline(std::span<const Point> points)
{
    // A polyline neither uses nor moves the current position.
    if (points.size() < 2)
        return;
    std::vector<Point> device;
    device.reserve(points.size());
    for (const Point& point : points)
        device.push_back(ToDevice(point.x, point.y));
    DrawPolyline(device);
}

void DeviceContext::Rectangle(int left, int top, int right, int bottom)
{
    // Corners given the wrong way round still make the same rectangle.
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    // Adding the origin keeps the order of the corners, so sorting them beforehand is enough.
    Point topLeft = ToDevice(left, top);
    Point bottomRight = ToDevice(right, bottom);
    DrawRectangle({topLeft.x, topLeft.y, bottomRight.x, bottomRight.y});
}

void DeviceContext::FillRect(const Rect& rect, const Brush& brush)
{
    Point topLeft = ToDevice(rect.left, rect.top);
    Point bottomRight = ToDevice(rect.right, rect.bottom);
    // The brush goes straight to the primitive; the selected one stays as it is, without a
    // StateChanged.
    DrawFill({topLeft.x, topLeft.y, bottomRight.x, bottomRight.y}, brush);
}

void DeviceContext::TextOut(int x, int y, std::string_view text)
{
    DrawText(ToDevice(x, y), text);
}

void DeviceContext::BitBlt(int x, int y, int width, int height, const Bitmap& bitmap, int sourceX, int sourceY)
{
    if (width <= 0 || height <= 0)
        return;
    Point at = ToDevice(x, y);
    // Only the target is shifted: with origin x 10, x 5 and width 20 it spans 15 to 35. The source
    // point stays in the bitmap's own coordinates.
    DrawBitmap({at.x, at.y, at.x + width, at.y + height}, bitmap, {sourceX, sourceY});
}
