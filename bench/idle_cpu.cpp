// The processor time that the whole program uses while it sits at the main
// menu's key wait, the P of Play blinking, on a pseudo-terminal: the waits
// must sleep in the kernel, so this stays well under 1 % of one core.
//
// Not part of the tests. Build and run it without make:
//   cmake --build build/release --target idle_cpu && build/release/bench/idle_cpu [SECONDS [BINARY]]
// SECONDS defaults to 10, BINARY to the twentyone of the same build. Exit
// code 0 when the share is under 1 %, 1 when it is not.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "pty_terminal.h"

namespace {

using twentyone::e2e::Launch;
using twentyone::e2e::PtyTerminal;
using Clock = std::chrono::steady_clock;

constexpr double limitPercent = 1.0;

// The process's time on a processor so far, from the scheduler's own
// nanosecond count.
double cpuSeconds(int pid) {
    std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
    double runNanoseconds = 0;
    schedstat >> runNanoseconds;
    return runNanoseconds * 1e-9;
}

double percentOf(double cpu, Clock::duration wall) {
    return 100.0 * cpu / std::chrono::duration<double>(wall).count();
}

// The title's key, then the menu with its rules panel.
bool reachMainMenu(PtyTerminal& terminal) {
    if (!terminal.waitForText("Press Any Key to Continue")) return false;
    terminal.send("x");
    return terminal.waitForText("Rules of Play");
}

}  // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::max(1, std::stoi(argv[1])) : 10;
    Launch launch;
    if (argc > 2) launch.program = argv[2];
    PtyTerminal terminal(launch);
    if (!reachMainMenu(terminal)) {
        std::fprintf(stderr, "idle_cpu: the program did not reach the main menu:\n%s",
                     terminal.screenText().c_str());
        return 2;
    }
    const int pid = terminal.programPid();

    // One sample a second, the terminal's output read all the while.
    std::vector<double> samples;
    const double cpuAtStart = cpuSeconds(pid);
    const auto start = Clock::now();
    for (int second = 0; second < seconds; ++second) {
        const double cpuBefore = cpuSeconds(pid);
        const auto before = Clock::now();
        terminal.waitUntil([] { return false; }, std::chrono::seconds(1));
        samples.push_back(percentOf(cpuSeconds(pid) - cpuBefore, Clock::now() - before));
    }
    const double total = percentOf(cpuSeconds(pid) - cpuAtStart, Clock::now() - start);
    std::sort(samples.begin(), samples.end());

    std::printf(
        "idle at the main menu with its blinking P, %d s: %.3f %% of one core "
        "(median of 1 s samples %.3f %%, highest %.3f %%)\n",
        seconds, total, samples[samples.size() / 2], samples.back());
    return total < limitPercent ? 0 : 1;
}
