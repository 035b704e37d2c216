// Reading and writing the settings file: the program's own small file and a large foreign one,
// with how much the process's peak memory grows with the file (it holds the old and the new
// text at once).
#include "platform/Profile.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string TempFile(const std::string& name)
{
    return (fs::temp_directory_path() / ("raviz-bench-" + std::to_string(::getpid()) + name))
        .string();
}

// A file of about megabytes MB: many sections of keys, the program's section at the end.
std::string LargeFile(int megabytes)
{
    const std::string path = TempFile("-large.ini");
    std::ofstream out(path, std::ios::binary);
    std::string block;
    for (int i = 0; i < 1000; ++i)
        block +=
            "Key" + std::to_string(i) + " = a value of some length, " + std::to_string(i) + "\r\n";
    for (long written = 0, n = 0; written < megabytes * 1'000'000L; written += long(block.size()))
        out << "[Section" << n++ << "]\r\n" << block;
    out << "[Settings]\r\nXPos=120\r\nYPos=80\r\nStayOnTop=False\r\n";
    return path;
}

long PeakKilobytes()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_ReadOwnFile(benchmark::State& state)
{
    const std::string path = TempFile("-own.ini");
    ProfileWriteStrings("Settings", {{"XPos", "120"}, {"YPos", "80"}, {"StayOnTop", "False"}},
                        path);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ProfileFindInt("Settings", "XPos", path));
        benchmark::DoNotOptimize(ProfileFindInt("Settings", "YPos", path));
        benchmark::DoNotOptimize(ProfileReadString("Settings", "StayOnTop", "False", path));
    }
    fs::remove(path);
}
BENCHMARK(BM_ReadOwnFile)->Unit(benchmark::kMicrosecond);

// What closing the window costs: its three keys in one write, flushed to disk.
void BM_WriteOwnFile(benchmark::State& state)
{
    const std::string path = TempFile("-own.ini");
    int x = 0;
    for (auto _ : state) {
        ProfileWriteStrings("Settings",
                            {{"XPos", std::to_string(++x)}, {"YPos", "80"}, {"StayOnTop", "True"}},
                            path);
    }
    fs::remove(path);
}
BENCHMARK(BM_WriteOwnFile)->Unit(benchmark::kMillisecond);

void BM_LargeFile(benchmark::State& state, bool write)
{
    const std::string path = LargeFile(int(state.range(0)));
    const long before = PeakKilobytes();
    int x = 0;
    for (auto _ : state) {
        if (write)
            ProfileWriteStrings("Settings", {{"XPos", std::to_string(++x)}}, path);
        else
            benchmark::DoNotOptimize(ProfileFindInt("Settings", "XPos", path));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fs::file_size(path)));
    state.counters["peak_growth_kB"] = double(PeakKilobytes() - before);
    fs::remove(path);
}
BENCHMARK_CAPTURE(BM_LargeFile, read, false)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LargeFile, write, true)->Arg(50)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
