// The main menu on a pseudo-terminal: how soon the screen answers a key that
// answers at once (W, the warning switch), how many bytes one toggle writes,
// and, for scale, how many bytes a full repaint of the 80 x 25 picture
// writes (forced by a change of the window size, which draws everything
// afresh).
//
// Not part of the tests. Build and run it without make:
//   cmake --build build/release --target menu_keys && build/release/bench/menu_keys [KEYS [BINARY]]
// KEYS defaults to 300, BINARY to the twentyone of the same build. Prints
// "figure NAME VALUE UNIT" lines; exit code 0 when the median is under 2 ms
// and the 99th percentile under 5 ms.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "pty_terminal.h"

namespace {

using twentyone::e2e::Launch;
using twentyone::e2e::PtyTerminal;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

int rowShowing(const PtyTerminal& terminal, const std::string& text) {
    for (int row = 1; row <= terminal.rows(); ++row) {
        if (terminal.row(row).find(text) != std::string::npos) return row;
    }
    return 0;
}

// Waits until the output has been quiet for `quiet`; returns the time of the
// last byte read.
Clock::time_point lastByteAfterQuiet(PtyTerminal& terminal, Clock::time_point lastByte, milliseconds quiet) {
    std::size_t bytes = terminal.bytesRead();
    for (;;) {
        const auto start = Clock::now();
        terminal.waitUntil([&] { return terminal.bytesRead() != bytes; }, quiet);
        if (terminal.bytesRead() == bytes) return lastByte;
        bytes = terminal.bytesRead();
        lastByte = Clock::now();
        if (lastByte - start > quiet * 20) return lastByte;
    }
}

double quantile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(q * static_cast<double>(values.size() - 1) + 0.5)];
}

}  // namespace

int main(int argc, char** argv) {
    const int keys = argc > 1 ? std::max(10, std::stoi(argv[1])) : 300;
    Launch launch;
    if (argc > 2) launch.program = argv[2];
    PtyTerminal terminal(launch);
    if (!terminal.waitForText("Press Any Key to Continue") || (terminal.send("x"), false) ||
        !terminal.waitForText("Rules of Play") || !terminal.waitForText("Warning is ON")) {
        std::fprintf(stderr, "menu_keys: the program did not reach the main menu:\n%s",
                     terminal.screenText().c_str());
        return 2;
    }
    const int stateRow = rowShowing(terminal, "Warning is ");

    // The answer's last byte: the new state shows, then anything that follows
    // within a millisecond belongs to the same answer.
    std::vector<double> latencies;
    std::vector<double> toggleBytes;
    for (int key = 0; key < keys; ++key) {
        const std::string expected = key % 2 == 0 ? "Warning is OFF" : "Warning is ON";
        // Keys come farther apart than the accept tone lasts (0.3 ticks,
        // 16.5 ms): a key that follows sooner waits for the tone before it.
        terminal.waitUntil([] { return false; }, milliseconds(30));
        const std::size_t bytesBefore = terminal.bytesRead();
        const auto sent = Clock::now();
        terminal.send("W");
        if (!terminal.waitUntil([&] { return terminal.row(stateRow).find(expected) != std::string::npos; })) {
            std::fprintf(stderr, "menu_keys: no answer to W:\n%s", terminal.screenText().c_str());
            return 2;
        }
        const auto last = lastByteAfterQuiet(terminal, Clock::now(), milliseconds(1));
        latencies.push_back(std::chrono::duration<double, std::milli>(last - sent).count());
        toggleBytes.push_back(static_cast<double>(terminal.bytesRead() - bytesBefore));
    }

    // A full repaint: a new window size draws the whole picture afresh; the
    // way back to 80 x 25 is the one counted.
    terminal.resize(26, 80);
    lastByteAfterQuiet(terminal, Clock::now(), milliseconds(100));
    const std::size_t beforeRepaint = terminal.bytesRead();
    terminal.resize(25, 80);
    lastByteAfterQuiet(terminal, Clock::now(), milliseconds(100));
    const std::size_t repaint = terminal.bytesRead() - beforeRepaint;

    const double median = quantile(latencies, 0.5);
    const double p99 = quantile(latencies, 0.99);
    std::printf("figure key_to_screen_median_ms %.3f ms (W in the main menu, %d keys)\n", median, keys);
    std::printf("figure key_to_screen_p99_ms %.3f ms\n", p99);
    std::printf("figure toggle_bytes_median %.0f bytes (one W, most %.0f)\n", quantile(toggleBytes, 0.5),
                quantile(toggleBytes, 1.0));
    std::printf("figure full_repaint_bytes %zu bytes (the 80 x 25 main menu drawn afresh)\n", repaint);
    return median < 2.0 && p99 < 5.0 ? 0 : 1;
}
