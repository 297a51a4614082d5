#pragma once

// A device context that draws with a QPainter on any paint device: a widget in
// its paint event, an image, a printer page. Lines and rectangles are drawn
// without antialiasing, so one-pixel grids stay crisp; text is antialiased.
// Coordinates are the device's logical pixels, so on a screen with a device pixel
// ratio above 1 Qt scales the whole drawing and it keeps its proportions.
//
// A polyline of a pen wider than one pixel, a curve, is smoothed.
// Pens keep the pixel rules the layouts count on: a line leaves out its end
// point, a rectangle and a fill leave out their right and bottom edges, the null
// pen draws nothing and the hollow brush fills nothing. Dashes and dots are measured in pixels of a
// 96 dpi screen and scaled to the device's resolution, so a dotted grid looks the
// same on paper. It does not own or begin the paint device's painting when it is
// given a painter; given a device, it paints on it until it is destroyed.

#include "platform/gdi/devicecontext.h"

#include <memory>

class QPaintDevice;
class QPainter;
struct RealisedFont;

class PaintDeviceContext final : public DeviceContext {
public:
    // Draws with painter, which stays active; its state is put back on destruction.
    explicit PaintDeviceContext(QPainter& painter);
    // Paints on device with a painter of its own.
    explicit PaintDeviceContext(QPaintDevice& device);
    ~PaintDeviceContext() override;

    PaintDeviceContext(const PaintDeviceContext&) = delete;
    PaintDeviceContext& operator=(const PaintDeviceContext&) = delete;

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

private:
    void Prepare();
    // Sets the painter's pen from the selected one; false for the null pen.
    bool UsePen();
    void FillAxisLine(Point from, Point to);
    bool DrawDashedAxisLine(Point from, Point to);
    const RealisedFont& Realised();

    std::unique_ptr<QPainter> OwnPainter;
    QPainter* Painter = nullptr;
    std::shared_ptr<const RealisedFont> SelectedRealisation;
    Font RealisedFor; // the font SelectedRealisation realises
};
