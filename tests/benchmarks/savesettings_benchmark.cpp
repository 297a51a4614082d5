// The save of a full names database: SaveSettings of every group of keys with
// 50 people, as Ondulor.ini is read, edited and replaced atomically on the disk.
// Against it two floors. The least an atomic save of those bytes must do: one
// write to a temporary file, its flush to the disk and the rename over the
// target. And the least a save must do that shares its file with another copy
// of the program and keeps it over a crash: the same, under a lock, after reading
// the file another copy may have changed, with the folder flushed after the
// rename so that the new name is on the disk too. All work in one temporary
// folder, so the rename never crosses file systems.
//
// Each round selects another person, so every save has a change to write.

#include "app/chartsettings.h"
#include "app/settingsfile.h"
#include "tests/benchmarks/benchmarksupport.h"
#include "tests/support/tempfolder.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/file.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

constexpr SettingsGroups EveryGroup = GroupPeople | GroupSelectedPerson | GroupDaysInView | GroupWindowState
    | GroupDisplayLegend | GroupShowIntuitional | GroupMargins | GroupMarginUnits | GroupDisplayColours
    | GroupPrintSettings | GroupPrintColours | GroupResetWarnings;

// Fifty people with names and titles of every length up to the longest.
void FillNamesDatabase(ChartSettings& settings)
{
    settings = ChartSettings{};
    for (int n = 0; n < MaxPersons; ++n) {
        PersonRecord& person = settings.Persons[static_cast<std::size_t>(n)];
        person.Name = "Person number " + std::to_string(n) + std::string(static_cast<std::size_t>(n % 17), 'x');
        person.BirthDate = DayNumberOf(static_cast<std::uint16_t>(1930 + n), 1 + n % 12, 1 + n % 28);
        person.ChartTitle = "Chart of person " + std::to_string(n) + std::string(static_cast<std::size_t>(n % 23), 'y');
    }
    settings.PersonCount = MaxPersons;
    settings.MarginsSet = true;
    settings.Margins = {25400, 25400, 50800, 50800};
}

void SaveFullDatabase(benchmark::State& state)
{
    const TempWindowsDirectory folder;
    ChartSettings settings;
    FillNamesDatabase(settings);
    if (!SaveSettings(EveryGroup, settings)) {
        state.SkipWithError("the settings could not be saved");
        return;
    }
    for (auto _ : state) {
        settings.SelectedPerson = static_cast<std::int16_t>(settings.SelectedPerson == 0 ? 1 : 0);
        if (!SaveSettings(EveryGroup, settings)) {
            state.SkipWithError("the settings could not be saved");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations())
                            * static_cast<std::int64_t>(std::filesystem::file_size(folder.Path() / SettingsFileName)));
}
BENCHMARK(SaveFullDatabase)->Unit(benchmark::kMicrosecond);

// The bytes of a full save, as SaveSettings writes them.
std::string SavedBytes(const TempWindowsDirectory& folder)
{
    ChartSettings settings;
    FillNamesDatabase(settings);
    SaveSettings(EveryGroup, settings);
    std::ifstream in(folder.Path() / SettingsFileName, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One write of bytes to temporary, flushed, and renamed over target.
bool WriteFlushRenameOnce(const std::string& bytes, const std::filesystem::path& temporary,
                          const std::filesystem::path& target)
{
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const bool ok = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size())
        && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    return ok && ::rename(temporary.c_str(), target.c_str()) == 0;
}

// The first floor: the bytes of that save written with one write, flushed and renamed.
void WriteFlushRename(benchmark::State& state)
{
    const TempWindowsDirectory folder;
    const std::string bytes = SavedBytes(folder);
    const std::filesystem::path target = folder.Path() / SettingsFileName;
    const std::filesystem::path temporary = folder.Path() / ".Ondulor.ini.new";
    for (auto _ : state) {
        if (!WriteFlushRenameOnce(bytes, temporary, target)) {
            state.SkipWithError("the file could not be written");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(WriteFlushRename)->Unit(benchmark::kMicrosecond);

// The second floor: the same write under a lock held over the read of the file
// and the replacement, and the folder flushed after the rename.
void SharedWriteFlushRename(benchmark::State& state)
{
    const TempWindowsDirectory folder;
    const std::string bytes = SavedBytes(folder);
    const std::filesystem::path target = folder.Path() / SettingsFileName;
    const std::filesystem::path temporary = folder.Path() / ".Ondulor.ini.new";
    const std::filesystem::path lockFile = folder.Path() / ".Ondulor.ini.lock";
    std::string read(bytes.size() + 1, '\0');
    for (auto _ : state) {
        const int lock = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        const int in = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
        bool ok = lock >= 0 && ::flock(lock, LOCK_EX) == 0 && in >= 0 && ::read(in, read.data(), read.size()) > 0;
        if (in >= 0)
            ::close(in);
        ok = ok && WriteFlushRenameOnce(bytes, temporary, target);
        const int directory = ::open(folder.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ok = ok && directory >= 0 && ::fsync(directory) == 0;
        if (directory >= 0)
            ::close(directory);
        if (lock >= 0)
            ::close(lock);
        if (!ok) {
            state.SkipWithError("the file could not be written");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(SharedWriteFlushRename)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks<NoApplication>(argc, argv);
}
