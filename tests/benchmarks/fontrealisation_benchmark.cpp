// How long a paint's font work takes: creating a font description, selecting it
// into a context, reading its metrics and measuring a label, as every chart paint
// does for its day and month fonts. Realisations are cached, so after the first
// round this measures the cached path. Against it, the least a toolkit program
// does for the same: a font made, its metrics read and the label measured.

#include "tests/support/recordingcontext.h"
#include "tests/benchmarks/benchmarksupport.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QString>

#include <benchmark/benchmark.h>

namespace {

void SelectAndMeasureFont(benchmark::State& state)
{
    RecordingContext dc;
    for (auto _ : state) {
        LogFont description;
        description.Height = 23;
        description.Width = 7;
        description.PitchAndFamily = FF_SWISS;
        const Font old = dc.SelectObject(CreateFontIndirect(description));
        benchmark::DoNotOptimize(dc.GetTextMetrics());
        benchmark::DoNotOptimize(dc.GetTextExtent("Wednesday"));
        dc.SelectObject(old);
        dc.Clear();
    }
}
BENCHMARK(SelectAndMeasureFont);

void ToolkitFontAndMeasure(benchmark::State& state)
{
    const QString label = QStringLiteral("Wednesday");
    for (auto _ : state) {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(20);
        const QFontMetrics metrics(font);
        benchmark::DoNotOptimize(metrics.height());
        benchmark::DoNotOptimize(metrics.horizontalAdvance(label));
    }
}
BENCHMARK(ToolkitFontAndMeasure);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks<QGuiApplication>(argc, argv);
}
