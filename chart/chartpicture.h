#pragma once

// The chart as a picture for other programs: what the window shows below its tool
// bar (the days in view, the curves, the selected day's frame and, when it is
// shown, the legend where it stands over the chart) in the screen's colours, under
// a caption line with the person's name and the span of dates. It is drawn by the
// screen's own paint (PaintChart and PaintLegend) on a picture instead of the
// window, so the picture is the screen's, pixel for pixel: as an image of the
// window's device pixels (PNG), and as lines and text a drawing program can edit
// (SVG).
//
// It knows nothing of the clipboard or the window: the caller hands it what the
// window shows.

#include "chart/chartposition.h"
#include "platform/gdi/gdi.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <optional>
#include <string>
#include <string_view>

struct ChartSettings;
class QPainter;

// What the window shows, in its logical pixels.
struct ChartPictureSource {
    Rect Client;                // the window's client area; the chart stands below its tool bar
    ChartPosition Position;
    std::string PersonName;
    int CaptionFontHeight = 16; // as the chart's month labels
    std::optional<Rect> Legend; // where the legend stands over the client area, when shown
    LogFont LegendFont;
    int Dpi = 96;               // the screen's logical resolution
};

// "Ann Smith, 1 March 2000 to 31 March 2000": the person and the first and
// last day in view.
std::string ChartCaption(std::string_view name, DayNumber firstDay, int daysInView);

// The height of the caption band above the chart, in logical pixels.
int ChartCaptionHeight(const ChartPictureSource& source);

// The picture's size in logical pixels: the chart's width, and its height under
// the caption band.
QSize ChartPictureSize(const ChartPictureSource& source);

// Draws the picture with its top left corner at the painter's origin.
void DrawChartPicture(QPainter& painter, const ChartPictureSource& source, const ChartSettings& settings);

// The picture at devicePixelRatio device pixels to a logical pixel.
QImage ChartPictureImage(const ChartPictureSource& source, const ChartSettings& settings, qreal devicePixelRatio);

// The picture as an SVG document, one user unit to a logical pixel, written by
// the SVG module (svgdrawing.h); empty when the module cannot be loaded.
QByteArray ChartPictureSvg(const ChartPictureSource& source, const ChartSettings& settings);

// The image as a PNG file's bytes.
QByteArray PngBytes(const QImage& image);
