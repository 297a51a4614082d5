// The start of the whole program, as the operating system counts it: the
// process of Ondulor started with a names database of two people, up to its
// first painted chart, ended there by a preloaded library (firstpaintexit.cpp).
// Against it, the least any windowed toolkit program does to start: a process
// with one window showing a label (labelwindow.cpp), ended the same way. Each
// round runs both, one after the other, so the pair sees the same machine; the
// figures are the processes' own CPU time (user and system, from wait4), their
// peak memory and the wall time of each.
//
// The platform is the benchmark's own (offscreen unless QT_QPA_PLATFORM says
// otherwise; with DISPLAY and QT_QPA_PLATFORM=xcb, an X server's). Run it under
// a session bus as a desktop has one (dbus-run-session -- startup_benchmark):
// without one, each program starts a bus launcher of its own.

#include "tests/benchmarks/benchmarksupport.h"
#include "tests/support/tempfolder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

// An Ondulor.ini of two people, the way the program leaves it after its first use.
constexpr const char* TwoPeople = "[Ondulor]\n"
                                  "Person0=Ada Test\x1f" "726468\x1f\n"
                                  "Person1=Bob Sample\x1f" "711858\x1f" "Bob's chart\n"
                                  "SelectedPerson=0\n"
                                  "DaysInView=31\n";

struct ProcessFigures {
    double CpuSeconds = 0;
    double WallSeconds = 0;
    double PeakMiB = 0;
    bool Succeeded = false;
};

// Runs program in a process group of its own with the preload added to the
// environment, and takes what the system counted for it once it has ended.
// Whatever it left running in its group (a bus launcher) is killed.
ProcessFigures RunToFirstPaint(const std::string& program, const std::vector<std::string>& extraEnvironment)
{
    std::vector<std::string> environment{"LD_PRELOAD=" ONDULOR_FIRST_PAINT_EXIT};
    environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    for (char** entry = environ; *entry != nullptr; ++entry)
        envp.push_back(*entry);
    envp.push_back(nullptr);
    std::string name = program;
    char* argv[] = {name.data(), nullptr};

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);

    ProcessFigures figures;
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &files, &attributes, argv, envp.data());
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0)
        return figures;
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    figures.WallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ::kill(-child, SIGKILL);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    figures.CpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    figures.PeakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    figures.Succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return figures;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Each iteration is one pair; its time is the program's wall time. The
// counters are medians over the pairs: each program's CPU milliseconds and
// peak MiB, and the pair-by-pair ratios of CPU and wall time.
void StartToFirstPaintAgainstALabelWindow(benchmark::State& state)
{
    const TempFolder windows;
    windows.WriteFile("Ondulor.ini", TwoPeople);
    const std::vector<std::string> program{"ONDULOR_WINDIR=" + windows.Path().string()};
    std::vector<double> cpu, floorCpu, peak, floorPeak, cpuRatio, wallRatio;
    RunToFirstPaint(ONDULOR_PROGRAM, program); // the first start reads the files from the disk
    RunToFirstPaint(ONDULOR_LABEL_WINDOW, {});
    for (auto _ : state) {
        const ProcessFigures a = RunToFirstPaint(ONDULOR_PROGRAM, program);
        const ProcessFigures b = RunToFirstPaint(ONDULOR_LABEL_WINDOW, {});
        if (!a.Succeeded || !b.Succeeded) {
            state.SkipWithError(a.Succeeded ? "the label window did not end at its first paint"
                                            : "Ondulor did not end at its first paint");
            break;
        }
        state.SetIterationTime(a.WallSeconds);
        cpu.push_back(a.CpuSeconds * 1000);
        floorCpu.push_back(b.CpuSeconds * 1000);
        peak.push_back(a.PeakMiB);
        floorPeak.push_back(b.PeakMiB);
        cpuRatio.push_back(a.CpuSeconds / std::max(b.CpuSeconds, 1e-6));
        wallRatio.push_back(a.WallSeconds / std::max(b.WallSeconds, 1e-6));
    }
    state.counters["cpu_ms"] = Median(cpu);
    state.counters["floor_cpu_ms"] = Median(floorCpu);
    state.counters["cpu_ratio"] = Median(cpuRatio);
    state.counters["wall_ratio"] = Median(wallRatio);
    state.counters["peak_MiB"] = Median(peak);
    state.counters["floor_peak_MiB"] = Median(floorPeak);
}
BENCHMARK(StartToFirstPaintAgainstALabelWindow)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks<NoApplication>(argc, argv);
}
