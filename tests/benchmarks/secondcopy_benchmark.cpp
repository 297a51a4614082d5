// A second copy of Ondulor, the whole process from its start until the running
// copy has been raised and the second has ended, against its floor: a program of
// the toolkit's core alone that connects to the running copy's socket, writes a
// line and ends (secondcopyfloor.cpp). Both are real processes, started and
// waited for the same way, one after the other, with the time from the start to
// the end and the largest resident memory of each (the counter "max_rss_kib").
//
// The running copy is Ondulor itself on the offscreen platform, with a settings
// folder and a runtime folder of the benchmark's own.

#include "tests/benchmarks/benchmarksupport.h"
#include "tests/support/tempfolder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// The running copy, for the whole run.
class RunningCopy {
public:
    RunningCopy()
    {
        ::chmod(Runtime.Path().c_str(), 0700);
        ::setenv("ONDULOR_WINDIR", Settings.Path().c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", Runtime.Path().c_str(), 1);
        Pid = Start(ONDULOR_PROGRAM_PATH, {});
        // It listens from its first moment; the socket file is its one file there.
        for (int tries = 0; tries < 1000 && SocketPath().empty(); ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ~RunningCopy()
    {
        ::kill(Pid, SIGTERM);
        ::waitpid(Pid, nullptr, 0);
    }

    std::string SocketPath() const
    {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(Runtime.Path(), error))
            if (entry.is_socket())
                return entry.path().string();
        return {};
    }

    static pid_t Start(const char* program, std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), program);
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        pid_t pid = -1;
        if (::posix_spawn(&pid, program, nullptr, nullptr, argv.data(), environ) != 0)
            return -1;
        return pid;
    }

private:
    TempFolder Settings;
    TempFolder Runtime;
    pid_t Pid = -1;
};

RunningCopy& TheRunningCopy()
{
    static RunningCopy copy;
    return copy;
}

// Runs the program to its end as often as the benchmark asks; false when it did
// not end successfully.
void RunToTheEnd(benchmark::State& state, const char* program, const std::vector<std::string>& arguments)
{
    long largest = 0;
    for (auto _ : state) {
        const pid_t pid = RunningCopy::Start(program, arguments);
        int status = -1;
        rusage usage{};
        if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the process did not end successfully");
            break;
        }
        largest = std::max(largest, usage.ru_maxrss);
    }
    state.counters["max_rss_kib"] = static_cast<double>(largest);
}

void SecondCopyRaisesTheFirst(benchmark::State& state)
{
    if (TheRunningCopy().SocketPath().empty()) {
        state.SkipWithError("the running copy does not listen");
        return;
    }
    RunToTheEnd(state, ONDULOR_PROGRAM_PATH, {});
}
BENCHMARK(SecondCopyRaisesTheFirst)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor.
void CoreProgramWritesALineToTheSocket(benchmark::State& state)
{
    const std::string socket = TheRunningCopy().SocketPath();
    if (socket.empty()) {
        state.SkipWithError("the running copy does not listen");
        return;
    }
    RunToTheEnd(state, ONDULOR_FLOOR_PATH, {socket});
}
BENCHMARK(CoreProgramWritesALineToTheSocket)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks<NoApplication>(argc, argv);
}
