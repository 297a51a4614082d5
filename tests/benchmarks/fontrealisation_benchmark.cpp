// How long a paint's font work takes: a font description created, selected into
// a context, its metrics read and a label measured, as every chart paint does
// for its day and month fonts. Against it, the least a toolkit program does for
// the same: a font made at a pixel size, its metrics read and the label measured.
//
// Each is timed twice. Cold: the first time in the process, as at the first
// paint; before each round the toolkit forgets every font engine it made (its
// font database is read afresh, untimed) and the description is one not
// realised before. Warm: the same description again, as every later paint has
// it, which the realisation cache answers.

#include "tests/support/recordingcontext.h"
#include "tests/benchmarks/benchmarksupport.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QString>

#include <benchmark/benchmark.h>

namespace {

const QString Label = QStringLiteral("Wednesday");
// The chart's day font of a maximized window: 23 pixels high, 7 wide.
constexpr int ChartFontHeight = 23;
constexpr int ChartFontWidth = 7;
// The heights the cold rounds go through, each new to the process.
constexpr int ColdRounds = 60;

// Makes the toolkit forget its font engines and read its font database again:
// a font added and removed again invalidates what it knows.
void ForgetToolkitFonts()
{
    const int id = QFontDatabase::addApplicationFont(
        QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"));
    if (id >= 0)
        QFontDatabase::removeApplicationFont(id);
    benchmark::DoNotOptimize(QFontDatabase::families().size());
}

void SelectAndMeasure(RecordingContext& dc, int height, int width)
{
    LogFont description;
    description.Height = height;
    description.Width = width;
    description.PitchAndFamily = FF_SWISS;
    const Font old = dc.SelectObject(CreateFontIndirect(description));
    benchmark::DoNotOptimize(dc.GetTextMetrics());
    benchmark::DoNotOptimize(dc.GetTextExtent("Wednesday"));
    dc.SelectObject(old);
    dc.Clear();
}

void ToolkitFontAndMeasure(int pixelSize)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixelSize);
    const QFontMetrics metrics(font);
    benchmark::DoNotOptimize(metrics.height());
    benchmark::DoNotOptimize(metrics.horizontalAdvance(Label));
}

void SelectAndMeasureFontCold(benchmark::State& state)
{
    RecordingContext dc;
    // Kept across repetitions, so that a repetition does not meet the heights
    // an earlier one realised.
    static int height = 100;
    for (auto _ : state) {
        state.PauseTiming();
        ForgetToolkitFonts();
        ++height;
        state.ResumeTiming();
        SelectAndMeasure(dc, height, height / 3);
    }
}
BENCHMARK(SelectAndMeasureFontCold)->Iterations(ColdRounds)->Unit(benchmark::kMicrosecond);

void ToolkitFontAndMeasureCold(benchmark::State& state)
{
    static int pixelSize = 100;
    for (auto _ : state) {
        state.PauseTiming();
        ForgetToolkitFonts();
        ++pixelSize;
        state.ResumeTiming();
        ToolkitFontAndMeasure(pixelSize);
    }
}
BENCHMARK(ToolkitFontAndMeasureCold)->Iterations(ColdRounds)->Unit(benchmark::kMicrosecond);

void SelectAndMeasureFontWarm(benchmark::State& state)
{
    RecordingContext dc;
    for (auto _ : state)
        SelectAndMeasure(dc, ChartFontHeight, ChartFontWidth);
}
BENCHMARK(SelectAndMeasureFontWarm);

void ToolkitFontAndMeasureWarm(benchmark::State& state)
{
    for (auto _ : state)
        ToolkitFontAndMeasure(20);
}
BENCHMARK(ToolkitFontAndMeasureWarm);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks<QGuiApplication>(argc, argv);
}
