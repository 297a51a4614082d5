#pragma once

// The main that every benchmark program shares: the benchmarks the command line
// selects, all by default, run with the toolkit on its offscreen platform (unless
// QT_QPA_PLATFORM names another) inside the application the program's benchmarks
// need. The benchmarks that read or write settings give themselves a Windows
// directory with TempWindowsDirectory (tests/support/tempfolder.h).

// The application of a program whose benchmarks need none, or make their own.
struct NoApplication {
    NoApplication(int&, char**) {}
};

// Sets QT_QPA_PLATFORM to offscreen unless it is set; before any application is made.
void PreferOffscreenPlatform();

// Runs the benchmarks the command line selects: 0, or 1 when it holds an
// argument the benchmark library does not know.
int RunSelectedBenchmarks(int& argc, char** argv);

// A benchmark program's main, with one Application (QGuiApplication,
// QApplication or NoApplication) for the whole run.
template <typename Application>
int RunBenchmarks(int argc, char** argv)
{
    PreferOffscreenPlatform();
    Application application(argc, argv);
    return RunSelectedBenchmarks(argc, argv);
}
