#pragma once

// A device context that draws nothing and logs every call instead, so tests can
// check the exact coordinates, objects and texts of a drawing. Each call is kept
// as a structured record with its points in logical and in device coordinates and
// with the state that was selected when it was made; Calls(kind) picks the calls
// of one kind and Dump() writes the whole log readably for a failure message.
//
// Text is measured with the same font realisation as the real devices, so a
// layout sees real metrics. The device capabilities are settable: a 640 × 480
// screen of 96 dpi by default, or, say, a 300 dpi page, for which the system font
// scales as it does on a printer. It does not keep any picture.

#include "platform/gdi/devicecontext.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct RealisedFont;

class RecordingContext final : public DeviceContext {
public:
    enum class Kind {
        SelectPen,
        SelectBrush,
        SelectFont,
        SetTextAlign,
        SetTextColor,
        SetBkColor,
        SetBkMode,
        SetViewportOrg,
        MoveTo,
        LineTo,
        Polyline,
        Rectangle,
        FillRect,
        TextOut,
        BitBlt,
    };

    // One call. Points holds its coordinates in logical units and DevicePoints
    // the same in device pixels: MoveTo and SetViewportOrg one point, LineTo its
    // start and end, Polyline every point, Rectangle, FillRect and BitBlt the top
    // left and bottom right corners, TextOut the anchor of the text.
    struct Call {
        Kind What = Kind::MoveTo;
        std::vector<Point> Points;
        std::vector<Point> DevicePoints;
        std::string Text;
        Brush FillBrush;
        Point Source;

        // The state when the call was made (after it, for the calls that set it).
        Pen SelectedPen;
        Brush SelectedBrush;
        Font SelectedFont;
        unsigned Align = 0;
        COLORREF TextColour = 0;
        COLORREF BackgroundColour = 0;
        int BackgroundMode = 0;
        Point Origin;

        // The logical and device rectangles of Rectangle, FillRect and BitBlt.
        Rect LogicalRect() const;
        Rect DeviceRect() const;
    };

    RecordingContext();
    ~RecordingContext() override;

    const std::vector<Call>& Calls() const { return Log; }
    std::vector<Call> Calls(Kind kind) const;
    void Clear() { Log.clear(); }
    std::string Dump() const;
    static std::string Describe(const Call& call);
    static const char* NameOf(Kind kind);

    // Sets what GetDeviceCaps answers for index; unknown indexes answer 0.
    void SetDeviceCaps(int index, int value);

    TextMetrics GetTextMetrics() override;
    Size GetTextExtent(std::string_view text) override;
    int GetDeviceCaps(int index) override;

protected:
    void DrawLine(Point from, Point to) override;
    void DrawPolyline(std::span<const Point> points) override;
    void DrawRectangle(const Rect& rect) override;
    void DrawFill(const Rect& rect, const Brush& brush) override;
    void DrawText(Point at, std::string_view text) override;
    void DrawBitmap(const Rect& target, const Bitmap& bitmap, Point source) override;
    void FontChanged() override;
    void StateChanged(StateChange what) override;

private:
    Call Record(Kind kind, std::vector<Point> devicePoints);
    const RealisedFont& Realised();

    std::vector<Call> Log;
    std::map<int, int> Caps;
    std::shared_ptr<const RealisedFont> SelectedRealisation;
};
