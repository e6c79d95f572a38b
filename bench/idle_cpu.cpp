// The processor time that the whole program uses while it sits at the main
// menu's key wait with help on (the P of Play blinking), on a
// pseudo-terminal, against a baseline measured the same way in the same run:
// a child process on a pty of its own that polls the keyboard without
// waiting, a non-blocking read in a loop. The program's waits must sleep in
// the kernel, so it stays under 0.5 % of one core.
//
// Not part of the tests. Build and run it without make:
//   cmake --build build/release --target idle_cpu && build/release/bench/idle_cpu [SECONDS [BINARY]]
// SECONDS defaults to 30, BINARY to the twentyone of the same build. Prints
// "figure NAME VALUE UNIT" lines; exit code 0 when the share is under 0.5 %.
#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "pty_terminal.h"

namespace {

using twentyone::e2e::Launch;
using twentyone::e2e::PtyTerminal;
using Clock = std::chrono::steady_clock;

constexpr double limitPercent = 0.5;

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

// The title's key, then the menu with its rules panel, then help on.
bool reachMenuWithHelpOn(PtyTerminal& terminal) {
    if (!terminal.waitForText("Press Any Key to Continue")) return false;
    terminal.send("x");
    if (!terminal.waitForText("Rules of Play")) return false;
    terminal.send("h");
    return terminal.waitForText("Help is ON");
}

// The share of one core that the process takes over `seconds`, with the
// terminal's output read all the while when there is a terminal.
double sharePercent(int pid, int seconds, PtyTerminal* terminal) {
    const double cpuAtStart = cpuSeconds(pid);
    const auto start = Clock::now();
    if (terminal != nullptr) {
        terminal->waitUntil([] { return false; }, std::chrono::seconds(seconds));
    } else {
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
    }
    return percentOf(cpuSeconds(pid) - cpuAtStart, Clock::now() - start);
}

// The baseline: a key wait that polls without waiting, on a pty of its own.
double pollingLoopPercent(int seconds) {
    int master = -1;
    const pid_t child = forkpty(&master, nullptr, nullptr, nullptr);
    if (child == 0) {
        fcntl(STDIN_FILENO, F_SETFL, fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
        char key = 0;
        for (;;) {
            if (read(STDIN_FILENO, &key, 1) == 1 && key == 'q') _exit(0);
        }
    }
    const double percent = sharePercent(child, seconds, nullptr);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(master);
    return percent;
}

}  // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::max(1, std::stoi(argv[1])) : 30;
    Launch launch;
    if (argc > 2) launch.program = argv[2];
    double idle = 0;
    {
        PtyTerminal terminal(launch);
        if (!reachMenuWithHelpOn(terminal)) {
            std::fprintf(stderr, "idle_cpu: the program did not reach the main menu with help on:\n%s",
                         terminal.screenText().c_str());
            return 2;
        }
        idle = sharePercent(terminal.programPid(), seconds, &terminal);
    }
    const double baseline = pollingLoopPercent(seconds);
    std::printf("figure idle_cpu_percent %.4f %% (main menu, help on, %d s)\n", idle, seconds);
    std::printf("figure idle_cpu_polling_baseline_percent %.2f %% (non-blocking read loop, %d s)\n", baseline,
                seconds);
    return idle < limitPercent ? 0 : 1;
}
