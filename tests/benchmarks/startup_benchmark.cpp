// The start of the program up to its first painted chart: the application
// object made, the settings read from an Ondulor.ini of a few people (so the
// first start's help does not come up), the main window made and shown, until
// its first paint, chart included, is complete. Against it, the least any
// windowed program does to start: a toolkit application and one bare window
// that paints nothing, up to its first paint.
//
// Each round starts a whole application of its own, so this program makes no
// application of its own in main. The application's end is not timed.

#include "app/chartsettings.h"
#include "chart/mainwindow.h"
#include "program/chartactions.h"
#include "program/chartapplication.h"
#include "tests/benchmarks/benchmarksupport.h"
#include "tests/support/tempfolder.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QScreen>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The arguments each application is made with: the program's name alone.
int ApplicationArgc = 1;
char* ApplicationArgv[] = {nullptr, nullptr};

// Ends the event loop at the first paint of a top-level window. The paint
// itself still happens, and so do those of the window's children and the
// flush to the screen, because the loop only returns after the event.
class FirstPaintEndsLoop final : public QObject {
public:
    QWidget* Painted = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && Painted == nullptr && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->isWindow()) {
            Painted = static_cast<QWidget*>(watched);
            QCoreApplication::exit(0);
        }
        return false;
    }
};

// An Ondulor.ini of three people, the way the program leaves it after its first use.
constexpr const char* ThreePeople = "[Ondulor]\n"
                                    "Person0=Ada\x1f" "723180\x1f" "Ada's year\n"
                                    "Person1=Ben\x1f" "726000\x1f\n"
                                    "Person2=Cleo\x1f" "730120\x1f\n"
                                    "SelectedPerson=1\n"
                                    "DaysInView=31\n";

void StartToFirstChartPaint(benchmark::State& state)
{
    const TempWindowsDirectory windows;
    windows.WriteFile("Ondulor.ini", ThreePeople);
    for (auto _ : state) {
        ChartSettings settings;
        ChartActions actions(settings);
        auto application = std::make_unique<ChartApplication>(ApplicationArgc, ApplicationArgv, settings, actions);
        auto filter = std::make_unique<FirstPaintEndsLoop>();
        qApp->installEventFilter(filter.get());
        application->Run();

        state.PauseTiming();
        const auto* window = qobject_cast<const MainWindow*>(application->TopWindow());
        const bool chartPainted = window != nullptr && filter->Painted == window && window->Layout().DayWidthEighths > 0;
        filter.reset();
        application.reset();
        if (!chartPainted) {
            state.SkipWithError("the first paint was not the chart's");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(StartToFirstChartPaint)->Unit(benchmark::kMillisecond);

// The floor: the toolkit started and a bare window of the main window's size
// shown up to its first paint.
void StartToFirstBareWindowPaint(benchmark::State& state)
{
    for (auto _ : state) {
        auto application = std::make_unique<QApplication>(ApplicationArgc, ApplicationArgv);
        auto filter = std::make_unique<FirstPaintEndsLoop>();
        application->installEventFilter(filter.get());
        auto window = std::make_unique<QWidget>();
        // Where and how large the main window opens: four sixths of the screen.
        const QSize screen = window->screen()->size();
        window->setGeometry(screen.width() / 6, screen.height() / 6, (screen.width() / 6) * 4, (screen.height() / 6) * 4);
        window->show();
        QApplication::exec();

        state.PauseTiming();
        const bool painted = filter->Painted == window.get();
        window.reset();
        filter.reset();
        application.reset();
        if (!painted) {
            state.SkipWithError("the bare window did not paint");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(StartToFirstBareWindowPaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    ApplicationArgv[0] = argv[0];
    return RunBenchmarks<NoApplication>(argc, argv);
}
