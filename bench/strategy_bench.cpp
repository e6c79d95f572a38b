// The casino game's whole strategy for a set of rules, as --strategy and
// the casino game compute it at start: the target is at most 200 ms of
// wall-clock time for any rules (each face-up card has a thread of its own,
// so the time is the real time, not the processor's).
#include <benchmark/benchmark.h>

#include <array>
#include <string_view>

#include "rules/casino_chart_text.h"
#include "rules/casino_strategy.h"
#include "rules/rules_list.h"

namespace {

// The decks and the dealer's soft 17 weigh most; surrender, the peek and
// resplit aces a little.
constexpr std::array<std::string_view, 6> ruleSets = {
    "1d,h17,nodas", "2d,h17,das,ls", "6d,s17,das", "6d,h17,das,es,rsa,hsa", "8d,h17,enhc", "vegas",
};

void BM_CasinoStrategy(benchmark::State& state) {
    const auto rules =
        twentyone::casino::readRulesList(ruleSets[static_cast<std::size_t>(state.range(0))]).rules;
    state.SetLabel(std::string(ruleSets[static_cast<std::size_t>(state.range(0))]));
    for (auto _ : state) {
        const auto strategy = twentyone::casino::computeStrategy(rules);
        benchmark::DoNotOptimize(strategy.chartReturn);
    }
}
BENCHMARK(BM_CasinoStrategy)
    ->DenseRange(0, ruleSets.size() - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_StrategyText(benchmark::State& state) {
    const auto strategy = twentyone::casino::computeStrategy({});
    for (auto _ : state) {
        std::string text =
            twentyone::casino::strategyText(strategy) + twentyone::casino::casinoOddsText(strategy);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_StrategyText)->Unit(benchmark::kMillisecond);

}  // namespace
