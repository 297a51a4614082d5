/*
 * Supplies a default Qt platform and takes the benchmark library from its arguments to its
 * shutdown.
 */
#include "tests/benchmarks/benchmarksupport.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

void PreferOffscreenPlatform()
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
}

int RunSelectedBenchmarks(int& argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Initialize has already removed the flags it knows, so any left over end the run.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
