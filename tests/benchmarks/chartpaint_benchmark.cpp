// The chart's paint of 90 days and four curves into a 1280 × 800 image, as a
// maximized window paints it.

#include "app/chartsettings.h"
#include "chart/chartlayout.h"
#include "platform/gdi/paintercontext.h"
#include "platform/gdi/recordingcontext.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// The chart of 90 days and four curves, with its person and days.
ChartPosition PrepareNinetyDays()
{
    ChartSettings& settings = TheSettings();
    BuildWaveTable(settings.WaveTable);
    settings.DaysInView = 90;
    settings.CycleCount = 4;
    settings.CurvePenStyles = {0, 0, 1, 2, 3};
    ChartPosition position;
    position.BirthDate = DayNumberOf(1980, 1, 1);
    position.FirstDay = DayNumberOf(2000, 2, 7);
    position.SelectedDay = DayNumberOf(2000, 2, 29);
    return position;
}

void PaintNinetyDays(benchmark::State& state)
{
    const ChartPosition position = PrepareNinetyDays();
    const ChartSettings& settings = TheSettings();
    QImage image(1280, 800, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::lightGray);
        PainterContext dc(image);
        const ChartLayout layout = PaintChart(dc, Rect{0, 0, 1280, 800}, position, settings);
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
        const ChartLayout layout = PaintChart(dc, Rect{0, 0, 1280, 800}, position, TheSettings());
        benchmark::DoNotOptimize(layout.DayWidthEighths);
    }
}
BENCHMARK(PaintNinetyDaysRecorded)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
