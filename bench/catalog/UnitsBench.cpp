// Loading a units file of a million unit lines, next to merely reading its bytes and
// splitting its lines; and UnitNames/Factor on a catalogue of 100,000 units.
#include "bench/GeneratedUnits.h"
#include "catalog/Units.h"
#include "catalog/UnitsFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Takes the loader's complaints about bad lines and drops them, so no reporting output lands in a
// measured load.
class SilentReport final : public TUnitsReport {
public:
    void ShowBadLine(const std::string&) override {}
};

const std::string& MillionLineFile()
{
    // The first call generates and writes the file, later calls return the same path. Both file
    // benchmarks thus read identical bytes. The process id in the name keeps parallel runs apart.
    static const std::string path = [] {
        const auto p = std::filesystem::temp_directory_path() /
                       ("raviz-bench-units-" + std::to_string(::getpid()) + ".txt");
        // The temporary stream closes at the end of this statement, so the whole file is written
        // before anyone gets the path.
        std::ofstream(p, std::ios::binary) << GenerateUnits(1'000'000, 20);
        std::atexit([] { std::filesystem::remove(MillionLineFile()); });
        return p.string();
    }();
    return path;
}

// Takes the bytes and lines of one pass and multiplies them by the iterations run, so call it
// after the timing loop.
void SetRates(benchmark::State& state, size_t bytes, size_t lines)
{
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lines));
}

// The floor: the file's bytes into memory, and every line found.
void ReadAndSplitLines(benchmark::State& state)
{
    // Fetched before the loop, which keeps generating the file out of the measured time.
    const std::string& path = MillionLineFile();
    size_t bytes = 0, lines = 0;
    for (auto _ : state) {
        const TUnitsFileBytes file = ReadUnitsFile(path);
        const char* p = file.Bytes.data();
        const char* end = p + file.Bytes.size();
        // Starts again in each pass, because SetRates expects the count of a single pass.
        lines = 0;
        while (p < end) {
            const void* nl = std::memchr(p, '\n', static_cast<size_t>(end - p));
            // A last line without a newline ends at the end of the buffer and still counts: "a\nb"
            // gives two lines, and so does "a\nb\n".
            const char* lineEnd = nl ? static_cast<const char*>(nl) : end;
            benchmark::DoNotOptimize(lineEnd);
            ++lines;
            p = lineEnd + 1;
        }
        bytes = file.Bytes.size();
    }
    SetRates(state, bytes, lines);
}
BENCHMARK(ReadAndSplitLines)->Unit(benchmark::kMillisecond);

void LoadUnitsFile(benchmark::State& state)
{
    const std::string& path = MillionLineFile();
    const size_t bytes = std::filesystem::file_size(path);
    size_t lines = 0;
    SilentReport report;
    for (auto _ : state) {
        const TUnits units(path, report);
        // Derived from the loaded lists instead of counting newlines: 1,000,000 units in 20
        // categories give 1,000,021.
        lines = units.UnitList().size() + units.Categories().size() + 1;
        benchmark::DoNotOptimize(units.UnitList().data());
    }
    SetRates(state, bytes, lines);
}
BENCHMARK(LoadUnitsFile)->Unit(benchmark::kMillisecond);

// 100,000 units in 100 categories: every query runs through the whole list.
const TUnits& HundredThousandUnits()
{
    // Keep this order: statics are destroyed in reverse, so the report and the text outlive the
    // catalogue built from them.
    static SilentReport report;
    static const std::string text = GenerateUnits(100'000, 100);
    static const TUnits units(TUnitsBytes{text}, report);
    return units;
}

void UnitNames(benchmark::State& state)
{
    const TUnits& units = HundredThousandUnits();
    int category = 0;
    for (auto _ : state) {
        auto names = units.UnitNames(category);
        benchmark::DoNotOptimize(names.data());
        // 37 shares no factor with 100, so the queries go 0, 37, 74, 11 and so on, reaching all
        // 100 categories before one repeats.
        category = (category + 37) % 100;
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(units.UnitList().size()));
}
BENCHMARK(UnitNames)->Unit(benchmark::kMicrosecond);

// With a single category every unit matches, so compared with UnitNames this adds the cost of
// building a result of 100,000 names.
void UnitNamesOneBigCategory(benchmark::State& state)
{
    static SilentReport report;
    static const std::string text = GenerateUnits(100'000, 1);
    static const TUnits units(TUnitsBytes{text}, report);
    for (auto _ : state) {
        auto names = units.UnitNames(0);
        benchmark::DoNotOptimize(names.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(units.UnitList().size()));
}
BENCHMARK(UnitNamesOneBigCategory)->Unit(benchmark::kMicrosecond);

void FactorOfLastUnit(benchmark::State& state)
{
    const TUnits& units = HundredThousandUnits();
    // Indexes count from zero: 100,000 units spread evenly over 100 categories make 1,000 each, so
    // the last is unit 999 of category 99.
    for (auto _ : state)
        benchmark::DoNotOptimize(units.Factor(99, 999));
}
BENCHMARK(FactorOfLastUnit)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
