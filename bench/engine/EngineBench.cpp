// Speed of the calculator engine. The goal: the engine is never what a user waits for, at
// least a million commands per second on one core.
#include "engine/NumberText.h"
#include "engine/VarnCalc.h"
#include "platform/FloatText.h"
#include "tests/support/KeySequence.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// What a person types, written as the engine's tests write key sequences: numbers of a few
// digits, operators, parentheses, a function now and then, corrections, and an "=" after
// each calculation.
const char* const Session[] = {
    "1 2 , 5 * 3 + 4 =",           "2 ^ 1 0 - 1 =",           "1 6 sqrt + 9 , 7 5 =",
    "7 ( 2 + 3 ) / 4 =",           "3 , 1 4 1 5 9 sin =",     "1 E 3 / 7 =",
    "2 5 del 6 * 1 , 0 8 =",       "ca 1 0 0 / 3 =",          "4 5 cos * 2 - 1 =",
    "9 8 7 6 5 4 3 2 1 # + 1 2 =", "( 1 + 2 ) * ( 3 + 4 ) =", "0 , 5 sqr + 0 , 2 5 =",
};

std::vector<std::string> SessionCommands()
{
    std::vector<std::string> cmds;
    for (const char* line : Session)
        for (std::string& cmd : KeyCommands(line))
            cmds.push_back(std::move(cmd));
    return cmds;
}

void BM_ExecCommand(benchmark::State& state)
{
    const std::vector<std::string> cmds = SessionCommands();
    TVarnCalc calc;
    size_t i = 0;
    for (auto _ : state) {
        calc.ExecCommand(cmds[i]);
        benchmark::DoNotOptimize(calc.MantissaText().data());
        if (++i == cmds.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExecCommand);

void BM_FormatNumber(benchmark::State& state)
{
    DecimalChar = ',';
    const long double xs[] = {14, 1.0L / 3, 1.0L / 30000, 0x1p60L, 1234567.891L, 1e999L, -2.5L};
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatNumber(xs[i]));
        i = (i + 1) % std::size(xs);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatNumber);

void BM_ParseEntry(benchmark::State& state)
{
    const std::pair<const char*, const char*> texts[] = {{"12,5 ", "3 "},
                                                         {"0,333333333333333 ", "0 "},
                                                         {"1234567890123456 ", "-999 "},
                                                         {"7 ", "0 "}};
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseEntry(texts[i].first, texts[i].second));
        i = (i + 1) % std::size(texts);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseEntry);

} // namespace

BENCHMARK_MAIN();
