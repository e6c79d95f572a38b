// Painting the text mode's picture: the window paints the whole screen at its
// first frame and on every resize, and single cells on a key or a blink.
#include <benchmark/benchmark.h>

#include "console/screen.h"
#include "platform/text_mode_picture.h"

namespace twentyone {
namespace {

// Every cell lit with a glyph of its own, the box codes among them.
Screen fullScreen() {
    Screen screen;
    for (int row = 1; row <= screenRows; ++row) {
        for (int column = 1; column <= screenColumns; ++column) {
            if (row == screenRows && column == screenColumns) break;  // no scroll
            screen.locate(row, column);
            screen.setColour((row + column) % 32, column % 8);
            const char code = static_cast<char>((row * screenColumns + column) % 256);
            screen.writeCharacters(std::string_view(&code, 1));
        }
    }
    return screen;
}

void BM_PaintWholeScreen(benchmark::State& state) {
    const Screen screen = fullScreen();
    platform::TextModePixels picture;
    bool blinkHidden = false;
    for (auto _ : state) {
        platform::paintScreen(picture, screen, blinkHidden);
        blinkHidden = !blinkHidden;
        benchmark::DoNotOptimize(picture.pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * screenRows * screenColumns);
}
BENCHMARK(BM_PaintWholeScreen)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PaintOneCell(benchmark::State& state) {
    platform::TextModePixels picture;
    const Cell cell{0xC4, Attribute::of(colour::white, colour::blue)};
    int column = 1;
    for (auto _ : state) {
        platform::paintCell(picture, 12, column, cell, false);
        column = column % screenColumns + 1;
        benchmark::DoNotOptimize(picture.pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PaintOneCell)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace twentyone
