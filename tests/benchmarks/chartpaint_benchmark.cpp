// The chart's paint of 90 days and four curves into a 1280 × 800 image, as a
// maximized window paints it, through the painter context. Against it, the
// least any implementation of this chart must do: the image filled and the same
// lines and curve points drawn with QPainter directly in the chart's own pens
// (its widths, and its dashed and dotted lines in the chart's dash patterns),
// and that floor again with the same labels drawn as prepared texts.
//
// The floors draw what the chart itself draws, taken from one paint on the
// recording context, so the three figures count the same primitives.

#include "app/chartsettings.h"
#include "chart/chartpaint.h"
#include "platform/gdi/dashpattern.h"
#include "platform/gdi/paintdevicecontext.h"
#include "tests/support/recordingcontext.h"
#include "tests/benchmarks/benchmarksupport.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QColor>
#include <QPen>
#include <QPolygon>
#include <QStaticText>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <vector>

namespace {

constexpr int ImageWidth = 1280;
constexpr int ImageHeight = 800;

// The benchmarks' own record, which every paint reads.
ChartSettings Settings;

// The chart of 90 days and four curves in the broken line styles (solid, dash,
// dot, dash-dot), with its person and days.
ChartPosition PrepareNinetyDays()
{
    ChartSettings& settings = Settings;
    BuildWaveTable(settings.WaveTable);
    settings.DaysInView = 90;
    settings.CycleCount = 4;
    settings.CurvePenStyles = {0, 1, 2, 3};
    ChartPosition position;
    position.BirthDate = DayNumberOf(1980, 1, 1);
    position.FirstDay = DayNumberOf(2000, 2, 7);
    position.SelectedDay = DayNumberOf(2000, 2, 29);
    return position;
}

void PaintNinetyDays(benchmark::State& state)
{
    const ChartPosition position = PrepareNinetyDays();
    const ChartSettings& settings = Settings;
    QImage image(ImageWidth, ImageHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::lightGray);
        PaintDeviceContext dc(image);
        const ChartLayout layout = PaintChart(dc, Rect{0, 0, ImageWidth, ImageHeight}, position, settings);
        benchmark::DoNotOptimize(layout.DayWidthEighths);
    }
}
BENCHMARK(PaintNinetyDays)->Unit(benchmark::kMicrosecond);

// The same paint into the recording context: the chart's own work (layout, labels,
// curve points, font realisation and text measuring) without the rasterising.
void PaintNinetyDaysRecorded(benchmark::State& state)
{
    const ChartPosition position = PrepareNinetyDays();
    for (auto _ : state) {
        RecordingContext dc;
        const ChartLayout layout = PaintChart(dc, Rect{0, 0, ImageWidth, ImageHeight}, position, Settings);
        benchmark::DoNotOptimize(layout.DayWidthEighths);
    }
}
BENCHMARK(PaintNinetyDaysRecorded)->Unit(benchmark::kMicrosecond);

// What one paint of the chart draws, in device pixels.
struct ChartPrimitives {
    std::vector<QLine> Lines;
    std::vector<QPen> LinePens;
    std::vector<QPolygon> Curves;
    std::vector<QPen> CurvePens;
    std::vector<QRect> Frames;
    std::vector<QPoint> LabelPlaces;
    std::vector<QStaticText> Labels;
};

// A toolkit pen as the chart's pen draws: its width and colour, its dashes
// (in pen widths, as the toolkit counts them) and a flat cap for thin lines.
QPen ToolkitPen(const Pen& pen)
{
    const int width = std::max(1, pen.Width);
    QPen qpen(QColor(GetRValue(pen.Colour), GetGValue(pen.Colour), GetBValue(pen.Colour)), width);
    qpen.setCapStyle(width > 1 && pen.Style == PenStyle::Solid ? Qt::RoundCap : Qt::FlatCap);
    // The image has the 96 dpi of the screen.
    const QList<qreal> dashes = ScaledDashPattern(pen.Style, width, 96);
    if (!dashes.isEmpty())
        qpen.setDashPattern(dashes);
    return qpen;
}

ChartPrimitives RecordNinetyDays()
{
    const ChartPosition position = PrepareNinetyDays();
    RecordingContext dc;
    PaintChart(dc, Rect{0, 0, ImageWidth, ImageHeight}, position, Settings);
    ChartPrimitives primitives;
    QFont labelFont(QStringLiteral("Liberation Sans"));
    labelFont.setPixelSize(13);
    for (const RecordingContext::Call& call : dc.Calls()) {
        const auto& p = call.DevicePoints;
        switch (call.What) {
        case RecordingContext::Kind::LineTo:
            primitives.Lines.emplace_back(p[0].x, p[0].y, p[1].x, p[1].y);
            primitives.LinePens.push_back(ToolkitPen(call.SelectedPen));
            break;
        case RecordingContext::Kind::Polyline: {
            QPolygon curve;
            for (const Point& point : p)
                curve.append(QPoint(point.x, point.y));
            primitives.Curves.push_back(curve);
            primitives.CurvePens.push_back(ToolkitPen(call.SelectedPen));
            break;
        }
        case RecordingContext::Kind::Rectangle:
            primitives.Frames.emplace_back(p[0].x, p[0].y, p[1].x - p[0].x - 1, p[1].y - p[0].y - 1);
            break;
        case RecordingContext::Kind::TextOut: {
            QStaticText label(QString::fromStdString(call.Text));
            label.setTextFormat(Qt::PlainText);
            label.prepare(QTransform(), labelFont);
            primitives.Labels.push_back(label);
            primitives.LabelPlaces.emplace_back(p[0].x, p[0].y);
            break;
        }
        default:
            break;
        }
    }
    return primitives;
}

// The floor's drawing: the fill, then every line, frame and curve in the
// chart's pen, then, when asked, every label in one font. A solid one-pixel line
// along an axis is filled as a one-pixel rectangle, the quickest way the raster
// engine has to draw one; stroked, a vertical line costs some twenty times as
// much. Dashed and dotted lines are stroked in their dashes.
void DrawPlainly(QImage& image, const ChartPrimitives& primitives, bool withLabels, const QFont& labelFont)
{
    image.fill(Qt::lightGray);
    QPainter painter(&image);
    for (std::size_t i = 0; i < primitives.Lines.size(); ++i) {
        const QLine& line = primitives.Lines[i];
        const QPen& pen = primitives.LinePens[i];
        const bool plain = pen.style() == Qt::SolidLine && pen.width() <= 1;
        if (plain && line.x1() == line.x2())
            painter.fillRect(line.x1(), std::min(line.y1(), line.y2()), 1, std::abs(line.dy()), pen.color());
        else if (plain && line.y1() == line.y2())
            painter.fillRect(std::min(line.x1(), line.x2()), line.y1(), std::abs(line.dx()), 1, pen.color());
        else {
            painter.setPen(pen);
            painter.drawLine(line);
        }
    }
    painter.setPen(QPen(Qt::darkGray, 1));
    painter.drawRects(primitives.Frames.data(), static_cast<int>(primitives.Frames.size()));
    for (std::size_t i = 0; i < primitives.Curves.size(); ++i) {
        painter.setPen(primitives.CurvePens[i]);
        painter.drawPolyline(primitives.Curves[i]);
    }
    if (!withLabels)
        return;
    painter.setFont(labelFont);
    painter.setPen(Qt::black);
    for (std::size_t i = 0; i < primitives.Labels.size(); ++i)
        painter.drawStaticText(primitives.LabelPlaces[i], primitives.Labels[i]);
}

void PlainLinesAndCurves(benchmark::State& state)
{
    const ChartPrimitives primitives = RecordNinetyDays();
    QImage image(ImageWidth, ImageHeight, QImage::Format_RGB32);
    const QFont labelFont;
    for (auto _ : state)
        DrawPlainly(image, primitives, false, labelFont);
    state.counters["lines"] = static_cast<double>(primitives.Lines.size() + 4 * primitives.Frames.size());
    state.counters["curve_points"] = static_cast<double>(
        std::accumulate(primitives.Curves.begin(), primitives.Curves.end(), qsizetype{0},
                        [](qsizetype sum, const QPolygon& curve) { return sum + curve.size(); }));
}
BENCHMARK(PlainLinesAndCurves)->Unit(benchmark::kMicrosecond);

void PlainLinesCurvesAndLabels(benchmark::State& state)
{
    const ChartPrimitives primitives = RecordNinetyDays();
    QImage image(ImageWidth, ImageHeight, QImage::Format_RGB32);
    QFont labelFont(QStringLiteral("Liberation Sans"));
    labelFont.setPixelSize(13);
    for (auto _ : state)
        DrawPlainly(image, primitives, true, labelFont);
    state.counters["labels"] = static_cast<double>(primitives.Labels.size());
}
BENCHMARK(PlainLinesCurvesAndLabels)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks<QGuiApplication>(argc, argv);
}
