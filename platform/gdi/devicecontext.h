#pragma once

// A device context: the drawing surface of the chart, the legend, the icon, the
// dialogs' pictures and the printed page, with the state the drawing calls
// keep between them (selected pen, brush and font, text alignment and colours, background mode,
// viewport origin, current position). All coordinates are logical: device pixel
// = logical + viewport origin, one unit per pixel, y growing downwards.
//
// DeviceContext keeps that state and turns each call into device coordinates;
// a backend only draws primitives. The backends are a window or image (QPainter),
// a printer page, and, in the tests' support, a recording context that logs
// every call, so tests can assert exact coordinates.
//
// Drawing rules, as the program relies on them:
// - LineTo draws from the current position up to, but not including, the end point.
// - Rectangle outlines with the pen and fills with the brush; right and bottom are
//   outside it. FillRect fills without outline, right and bottom excluded.
// - TextOut places text by the alignment: TA_LEFT/TA_CENTER/TA_RIGHT against x,
//   TA_TOP/TA_BASELINE/TA_BOTTOM against y; an opaque background fills the text's
//   cell with the background colour first.
// - Fonts are realised from their LogFont: the face's pixel size is chosen so
//   the realised cell height (tmHeight) matches the asked height, and the asked
//   width is approached by stretching.

#include "platform/gdi/gdi.h"

#include <span>
#include <string_view>
#include <vector>

class Bitmap;

class DeviceContext {
public:
    virtual ~DeviceContext() = default;

    // Each SelectObject gives back the object it replaces, to be selected again.
    Pen SelectObject(const Pen& pen);
    Brush SelectObject(const Brush& brush);
    Font SelectObject(const Font& font);
    const Pen& CurrentPen() const { return SelectedPen; }
    const Brush& CurrentBrush() const { return SelectedBrush; }
    const Font& CurrentFont() const { return SelectedFont; }

    unsigned SetTextAlign(unsigned align);
    COLORREF SetTextColor(COLORREF colour);
    COLORREF SetBkColor(COLORREF colour);
    int SetBkMode(int mode);

    // Text mode is the only mapping mode; asking for another one changes nothing
    // and answers 0, so a caller can tell it was refused.
    int SetMapMode(int mode) { return mode == MM_TEXT ? MM_TEXT : 0; }
    Point SetViewportOrg(int x, int y);
    Point GetViewportOrg() const { return Origin; }
    Point DPtoLP(Point device) const;
    Rect DPtoLP(const Rect& device) const;

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Polyline(std::span<const Point> points);
    void Rectangle(int left, int top, int right, int bottom);
    void FillRect(const Rect& rect, const Brush& brush);
    void TextOut(int x, int y, std::string_view text);
    // Copies width × height pixels of bitmap from (sourceX, sourceY) to (x, y).
    // A monochrome bitmap is drawn in the text colour on the background colour.
    void BitBlt(int x, int y, int width, int height, const Bitmap& bitmap, int sourceX, int sourceY);

    // Metrics of the selected font, and the extent of text in it.
    virtual TextMetrics GetTextMetrics() = 0;
    virtual Size GetTextExtent(std::string_view text) = 0;
    virtual int GetDeviceCaps(int index) = 0;

protected:
    // The primitives a backend draws, in device coordinates, with the state above.
    virtual void DrawLine(Point from, Point to) = 0;
    virtual void DrawPolyline(std::span<const Point> points) = 0;
    virtual void DrawRectangle(const Rect& rect) = 0;
    virtual void DrawFill(const Rect& rect, const Brush& brush) = 0;
    virtual void DrawText(Point at, std::string_view text) = 0;
    virtual void DrawBitmap(const Rect& target, const Bitmap& bitmap, Point source) = 0;
    // Told of every change of the selected font, so a backend can realise it once.
    virtual void FontChanged() {}
    // Told of every other change of the state above, after it is made, so a
    // recording backend can log the calls that draw nothing themselves.
    enum class StateChange {
        Pen,
        Brush,
        Font,
        TextAlign,
        TextColour,
        BackgroundColour,
        BackgroundMode,
        ViewportOrg,
        Position,
    };
    virtual void StateChanged(StateChange /*what*/) {}

    unsigned TextAlign() const { return Align; }
    COLORREF TextColour() const { return TextColourValue; }
    COLORREF BackgroundColour() const { return BackgroundColourValue; }
    int BackgroundMode() const { return BkMode; }
    Point CurrentPosition() const { return Position; }

private:
    Point ToDevice(int x, int y) const { return {x + Origin.x, y + Origin.y}; }

    Pen SelectedPen = GetStockPen(StockObject::BlackPen);
    Brush SelectedBrush = GetStockBrush(StockObject::WhiteBrush);
    Font SelectedFont = GetStockFont(StockObject::SystemFont);
    unsigned Align = TA_LEFT | TA_TOP;
    COLORREF TextColourValue = 0;
    COLORREF BackgroundColourValue = RGB(255, 255, 255);
    int BkMode = OPAQUE;
    Point Origin;
    Point Position;
};
