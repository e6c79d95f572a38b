// The number text and the card draw: numberText runs about ten times for
// every card, on the numbers of the random generator.
#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <string>
#include <vector>

#include "console/number_text.h"
#include "console/random.h"
#include "memory_devices.h"
#include "rules/card_draw.h"

namespace twentyone {
namespace {

std::vector<float> randomNumbers(int count) {
    RandomState random;
    seedRandom(random, 537);
    std::vector<float> numbers;
    numbers.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) numbers.push_back(randomUnit(random));
    return numbers;
}

void BM_NumberTextOfRandomNumbers(benchmark::State& state) {
    const std::vector<float> numbers = randomNumbers(4096);
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(numberText(numbers[next]));
        next = (next + 1) % numbers.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NumberTextOfRandomNumbers)->Repetitions(5)->ReportAggregatesOnly(true);

// For scale: the standard library's shortest round-trip text of the same
// numbers, which is not the text the game needs.
void BM_LibraryShortestTextOfRandomNumbers(benchmark::State& state) {
    const std::vector<float> numbers = randomNumbers(4096);
    std::size_t next = 0;
    for (auto _ : state) {
        std::array<char, 32> chars{};
        const auto written = std::to_chars(chars.data(), chars.data() + chars.size(), numbers[next]);
        benchmark::DoNotOptimize(std::string(chars.data(), written.ptr));
        next = (next + 1) % numbers.size();
    }
}
BENCHMARK(BM_LibraryShortestTextOfRandomNumbers)->Repetitions(5)->ReportAggregatesOnly(true);

// Game values: totals, counts and the bankroll.
void BM_NumberTextOfWholeNumbers(benchmark::State& state) {
    float value = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(numberText(value));
        value = value >= 200 ? 0 : value + 1;
    }
}
BENCHMARK(BM_NumberTextOfWholeNumbers)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_DrawCard(benchmark::State& state) {
    RandomState random;
    seedRandom(random, 537);
    for (auto _ : state) {
        benchmark::DoNotOptimize(drawCard(random));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawCard)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace twentyone
