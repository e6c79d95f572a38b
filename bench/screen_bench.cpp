// The printing rules and the presenter's frame diff: every picture the
// program draws goes through printText, and every wait compares the whole
// model with what was drawn.
#include <benchmark/benchmark.h>

#include <array>
#include <string_view>
#include <vector>

#include "console/screen.h"
#include "platform/frame_diff.h"

namespace twentyone {
namespace {

// Items of the sizes the screens print: labels, totals, menu lines.
constexpr std::array<std::string_view, 6> typicalItems{"Dealer Wins=", "17",  "Press Any Key to Continue",
                                                       "Player",       "$ 1", "Hit or Stand?"};

void BM_PrintTextOfTypicalItems(benchmark::State& state) {
    Screen screen;
    std::size_t next = 0;
    for (auto _ : state) {
        if (next == 0) screen.locate(1 + static_cast<int>(state.iterations() % 20), 1);
        screen.printText(typicalItems[next]);
        next = (next + 1) % typicalItems.size();
        benchmark::DoNotOptimize(screen.cursorColumn());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrintTextOfTypicalItems)->Repetitions(5)->ReportAggregatesOnly(true);

// At the bottom of the scroll area every line moves rows 2-24 up.
void BM_PrintLineWithScroll(benchmark::State& state) {
    Screen screen;
    screen.locate(scrollBottomRow, 1);
    for (auto _ : state) {
        screen.printLine("Rules of Play");
        benchmark::DoNotOptimize(screen.cell(1, 1));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrintLineWithScroll)->Repetitions(5)->ReportAggregatesOnly(true);

Screen menuLikeScreen() {
    Screen screen;
    screen.setColour(15, 1);
    screen.clearScreen();
    for (int row = 2; row <= 24; row += 2) {
        screen.locate(row, 10);
        screen.printText("Press W to Change.");
    }
    screen.setColour(16 + 15, 1);
    screen.locate(3, 30);
    screen.printText("P");
    return screen;
}

// A wait with nothing new on the screen: one whole frame compared, nothing drawn.
void BM_FrameDiffUnchanged(benchmark::State& state) {
    const Screen model = menuLikeScreen();
    platform::ShownFrame shown{};
    std::vector<platform::CellPlace> changed;
    platform::changedCells(model, false, shown, changed);
    for (auto _ : state) {
        platform::changedCells(model, false, shown, changed);
        benchmark::DoNotOptimize(changed.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["cells/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * screenRows * screenColumns, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FrameDiffUnchanged)->Repetitions(5)->ReportAggregatesOnly(true);

// The blink phase changes at every frame: the blinking cell is redrawn each time.
void BM_FrameDiffBlinkChange(benchmark::State& state) {
    const Screen model = menuLikeScreen();
    platform::ShownFrame shown{};
    std::vector<platform::CellPlace> changed;
    bool hidden = false;
    platform::changedCells(model, hidden, shown, changed);
    for (auto _ : state) {
        hidden = !hidden;
        platform::changedCells(model, hidden, shown, changed);
        benchmark::DoNotOptimize(changed.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["cells/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * screenRows * screenColumns, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FrameDiffBlinkChange)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace twentyone
