// The whole odds table, as --odds computes and prints it: the target is well
// under 50 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "rules/odds.h"

namespace {

void BM_OddsTable(benchmark::State& state) {
    for (auto _ : state) {
        const twentyone::OddsTable odds = twentyone::computeOdds();
        benchmark::DoNotOptimize(odds.cells.data());
    }
}
BENCHMARK(BM_OddsTable)->Unit(benchmark::kMillisecond);

void BM_OddsText(benchmark::State& state) {
    for (auto _ : state) {
        std::string text = twentyone::oddsText(twentyone::computeOdds());
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_OddsText)->Unit(benchmark::kMillisecond);

}  // namespace
