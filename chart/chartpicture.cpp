/*
 * Draws the chart away from the screen as a picture: a caption band, below it the chart without
 * the tool bar row, and the legend where it stood. DrawChartPicture does this on any painter, so
 * the PNG and the SVG differ in their surface and not in their drawing. It calls the same
 * PaintChart and PaintLegend with the settings, and ChartPictureSize gives the size for the
 * surface and the background alike. The SVG surface comes from a module loaded at run time;
 * without it the SVG is empty bytes.
 */
#include "chart/chartpicture.h"

#include "app/chartsettings.h"
#include "chart/chartlayout.h"
#include "chart/legendlayout.h"
#include "chart/svgdrawing.h"
#include "platform/dos/loadedlibrary.h"
#include "platform/gdi/devicecontext.h"
#include "platform/gdi/paintercontext.h"

#include <QBuffer>
#include <QColor>
#include <QPainter>

#include <cmath>
#include <optional>

namespace {

// The room around the caption's text.
constexpr int CaptionMargin = 4;

// Has the proportions and family of the chart's own fonts, so the caption matches the month
// labels.
LogFont CaptionFont(int height)
{
    LogFont font;
    font.Height = height;
    font.Width = height / 3;
    font.PitchAndFamily = DEFAULT_PITCH | FF_SWISS;
    return font;
}

std::string DateWords(DayNumber day)
{
    const CalendarDate date = DateOfDayNumber(day);
    return std::to_string(date.Day) + ' ' + std::string(MonthNames[date.Month]) + ' ' + std::to_string(date.Year);
}

QColor ColourOf(COLORREF colour)
{
    // A COLORREF keeps red in its lowest byte and QRgb keeps blue there, so the parts are taken
    // out one by one.
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// The chart's rows below the tool bar.
int ChartHeight(const ChartPictureSource& source)
{
    // A window lower than its tool bar gives 0 rows, not a negative height.
    return std::max(0, source.Client.bottom - ToolBarHeight);
}

void DrawCaption(QPainter& painter, const ChartPictureSource& source, const ChartSettings& settings)
{
    PainterContext dc(painter);
    const Font font = CreateFontIndirect(CaptionFont(source.CaptionFontHeight));
    const Font replaced = dc.SelectObject(font);
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    dc.SetTextColor(settings.DisplayColours[DisplayColour::Text]);
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(CaptionMargin, CaptionMargin,
               ChartCaption(source.PersonName, source.Position.FirstDay, settings.DaysInView));
    // The caller's font goes back before the local one ends.
    dc.SelectObject(replaced);
}

// The chart and the legend as the window paints them, the window's tool bar row
// lying under the caption band.
void DrawChartArea(QPainter& painter, const ChartPictureSource& source, const ChartSettings& settings,
                   int captionHeight)
{
    painter.save();
    // Moves the chart up or down so that its first row, 42, lands just under the caption: a band
    // of 30 shifts it by -12.
    painter.translate(0, captionHeight - ToolBarHeight);
    // Set after the move, so it is in window coordinates; it keeps the chart's paint out of the
    // caption band.
    painter.setClipRect(QRect(0, ToolBarHeight, source.Client.Width(), ChartHeight(source)));
    {
        // The block ends this context before the painter is moved and clipped again for the
        // legend.
        PainterContext dc(painter);
        PaintChart(dc, source.Client, source.Position, settings);
    }
    if (source.Legend) {
        const Rect& legend = *source.Legend;
        // Adds to the move above, so the legend's window coordinates hold and it can be painted
        // from 0, 0. The clip is intersected with the chart's, so a legend reaching beyond the
        // window is cut at the window's edge.
        painter.translate(legend.left, legend.top);
        // The legend's window ends at its edges, and so does its paint.
        painter.setClipRect(QRect(0, 0, legend.Width(), legend.Height()), Qt::IntersectClip);
        PainterContext dc(painter);
        PaintLegend(dc, Rect{0, 0, legend.Width(), legend.Height()}, source.LegendFont, settings);
    }
    painter.restore();
}

} // namespace

std::string ChartCaption(std::string_view name, DayNumber firstDay, int daysInView)
{
    // The last day is included: 31 days from 1 March end on 31 March. A count below 1 is taken as
    // one day.
    const DayNumber lastDay = firstDay + std::max(daysInView, 1) - 1;
    return std::string(name) + ", " + DateWords(firstDay) + " to " + DateWords(lastDay);
}

int ChartCaptionHeight(const ChartPictureSource& source)
{
    // Measured on a surface of the screen's resolution, as the screen's fonts are.
    QImage surface(1, 1, QImage::Format_ARGB32_Premultiplied);
    // Dots per inch become dots per metre: 96 / 0.0254 rounds to 3780. ChartPictureImage must set
    // the same value, or the band measured here would not fit the caption drawn there.
    surface.setDotsPerMeterX(qRound(source.Dpi / 0.0254));
    surface.setDotsPerMeterY(qRound(source.Dpi / 0.0254));
    PainterContext dc(surface);
    const Font font = CreateFontIndirect(CaptionFont(source.CaptionFontHeight));
    const Font replaced = dc.SelectObject(font);
    const int height = dc.GetTextMetrics().tmHeight;
    dc.SelectObject(replaced);
    // The margin counts twice, above and below the text: a text height of 20 gives a band of 28.
    return height + 2 * CaptionMargin;
}

QSize ChartPictureSize(const ChartPictureSource& source)
{
    return QSize(source.Client.Width(), ChartCaptionHeight(source) + ChartHeight(source));
}

void DrawChartPicture(QPainter& painter, const ChartPictureSource& source, const ChartSettings& settings)
{
    const QSize size = ChartPictureSize(source);
    // The background comes first because the chart and caption draw without filling theirs, and a
    // new QImage starts with undefined pixels.
    painter.fillRect(QRect(QPoint(0, 0), size), ColourOf(settings.DisplayColours[DisplayColour::Background]));
    DrawCaption(painter, source, settings);
    DrawChartArea(painter, source, settings, ChartCaptionHeight(source));
}

QImage ChartPictureImage(const ChartPictureSource& source, const ChartSettings& settings, qreal devicePixelRatio)
{
    const QSize size = ChartPictureSize(source);
    const qreal ratio = std::max<qreal>(devicePixelRatio, 1.0);
    // Rounded up so that no part of a pixel is lost: a width of 801 at a ratio of 1.25 needs 1002.
    QImage image(QSize(static_cast<int>(std::ceil(size.width() * ratio)), static_cast<int>(std::ceil(size.height() * ratio))),
                 QImage::Format_RGB32);
    // With the ratio set, the painter goes on working in the window's units, so the drawing code
    // needs no scaling.
    image.setDevicePixelRatio(ratio);
    // The fonts and the dots of the grid are measured at the screen's resolution,
    // whatever the ratio of device pixels.
    image.setDotsPerMeterX(qRound(source.Dpi / 0.0254));
    image.setDotsPerMeterY(qRound(source.Dpi / 0.0254));
    QPainter painter(&image);
    DrawChartPicture(painter, source, settings);
    // The painter must let go of the image before it is returned.
    painter.end();
    return image;
}

namespace {

// The library stays beside the two functions because they point into it and are valid only while
// it is loaded.
struct SvgDrawingModule {
    std::optional<LoadedLibrary> Library;
    OpenSvgDrawingFunction Open = nullptr;
    CloseSvgDrawingFunction Close = nullptr;
};

// The module, loaded on the first copy and kept for the copies after it.
const SvgDrawingModule& TheSvgDrawingModule()
{
    // Runs once, and a failed load is kept as well, so a later copy does not try again.
    static const SvgDrawingModule module = [] {
        SvgDrawingModule loaded;
        loaded.Library = LoadedLibrary::Load(SvgDrawingModuleFile);
        if (loaded.Library) {
            loaded.Open = reinterpret_cast<OpenSvgDrawingFunction>(loaded.Library->ProcAddress("OpenSvgDrawing"));
            loaded.Close = reinterpret_cast<CloseSvgDrawingFunction>(loaded.Library->ProcAddress("CloseSvgDrawing"));
        }
        return loaded;
    }();
    return module;
}

} // namespace

QByteArray ChartPictureSvg(const ChartPictureSource& source, const ChartSettings& settings)
{
    const SvgDrawingModule& module = TheSvgDrawingModule();
    // Both functions are needed, as a drawing that is opened must be closed; CopyChart takes the
    // empty answer as a sign to offer the PNG alone.
    if (module.Open == nullptr || module.Close == nullptr)
        return {};
    const QSize size = ChartPictureSize(source);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    SvgDrawingRequest request;
    request.Output = &buffer;
    request.Width = size.width();
    request.Height = size.height();
    request.Dpi = source.Dpi;
    request.Title = QString::fromStdString(ChartCaption(source.PersonName, source.Position.FirstDay, settings.DaysInView));
    request.Description = QStringLiteral("Biorhythm chart drawn by Ondulor");
    QPaintDevice* drawing = module.Open(request);
    {
        // The painter has to end before its drawing is closed, hence the block.
        QPainter painter(drawing);
        DrawChartPicture(painter, source, settings);
    }
    // The bytes are returned only after the drawing is closed.
    module.Close(drawing);
    return bytes;
}

QByteArray PngBytes(const QImage& image)
{
    QByteArray bytes;
    // The buffer writes straight into bytes, so nothing has to be copied out after the save.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
