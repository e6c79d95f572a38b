// The real program in the automatic mode on a pseudo-terminal for ten
// minutes (TWENTYONE_LONG_SECONDS to try it shorter): it deals on all the
// while, its resident memory at the end is what it was after the first
// minute, and Esc ends it with the terminal given back. And ten thousand
// keys typed ahead at the menu in bursts as large as the key buffer keeps,
// which it takes one by one for minutes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "pty_terminal.h"
#include "session_texts.h"
#include "table_texts.h"

namespace twentyone::e2e {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using std::chrono::steady_clock;

constexpr seconds samplePeriod{5};
constexpr int samplesBetweenProgressLines = 12;  // a minute
// Pages come and go with the terminal library's buffers; a leak of a few
// bytes a hand is far beyond this after ten minutes of hands.
constexpr long residentGrowthBoundKiB = 512;

bool soakRequested() {
    const char* value = std::getenv("TWENTYONE_SOAK");
    return value != nullptr && std::string_view(value) == "1";
}

seconds runLength() {
    const char* value = std::getenv("TWENTYONE_LONG_SECONDS");
    if (value == nullptr || *value == '\0') return seconds{600};
    return seconds{std::max(20L, std::strtol(value, nullptr, 10))};
}

// The whole test program must end within the time limit it is given; this
// much of it is kept for everything but the run itself.
constexpr seconds beyondTheRun{600};

TEST(LongRun, TheAutomaticModeRunsForMinutesWithItsResidentMemoryFlat) {
    if (!soakRequested()) GTEST_SKIP() << "the long run runs with TWENTYONE_SOAK=1 (make soak)";
    const seconds length = runLength();
    ASSERT_LE(length + beyondTheRun, seconds{TIME_LIMIT_SECONDS})
        << "TWENTYONE_LONG_SECONDS=" << length.count() << " is longer than the test's time limit of "
        << TIME_LIMIT_SECONDS << " s allows (at most " << (seconds{TIME_LIMIT_SECONDS} - beyondTheRun).count()
        << " s)";
    // The first minute, or a quarter of a shorter run, lets the program reach
    // its working size.
    const seconds settling = std::min<seconds>(seconds{60}, length / 4);

    Launch launch;
    launch.arguments = {"--mute", "A"};
    PtyTerminal terminal(launch);
    ASSERT_TRUE(terminal.waitForText("Press Any Key to Continue")) << terminal.screenText();
    terminal.send(" ");
    ASSERT_TRUE(terminal.waitForText("Dealer")) << terminal.screenText();

    const auto start = steady_clock::now();
    std::vector<long> samples;
    long baseline = 0;
    std::size_t bytesBefore = terminal.bytesRead();
    int stillPeriods = 0;
    while (steady_clock::now() - start < length) {
        // Reads the screen while it waits, so the program never blocks on a
        // full terminal.
        terminal.waitUntil([] { return false; }, samplePeriod);
        const long resident = residentKiB(terminal.programPid());
        ASSERT_GT(resident, 0) << "the program ended:\n" << terminal.screenText();
        samples.push_back(resident);
        if (baseline == 0 && steady_clock::now() - start >= settling) baseline = resident;
        if (terminal.bytesRead() == bytesBefore) ++stillPeriods;
        bytesBefore = terminal.bytesRead();
        // make soak shows these as they come: flushed, since the output is a pipe.
        if (samples.size() % samplesBetweenProgressLines == 0) {
            const auto elapsed = std::chrono::duration_cast<seconds>(steady_clock::now() - start);
            std::printf("[ progress ] %lld of %lld s of the automatic mode, VmRSS %ld KiB\n",
                        static_cast<long long>(elapsed.count()), static_cast<long long>(length.count()),
                        resident);
            std::fflush(stdout);
        }
    }
    EXPECT_EQ(stillPeriods, 0) << "the program stopped dealing for a while";

    std::printf("[ measured ] %lld s of the automatic mode, %zu bytes to the terminal; VmRSS KiB:",
                static_cast<long long>(length.count()), terminal.bytesRead());
    for (const long sample : samples) std::printf(" %ld", sample);
    std::printf("\n[ measured ] VmRSS after %lld s %ld KiB, highest of the last three %ld KiB\n",
                static_cast<long long>(settling.count()), baseline,
                *std::max_element(samples.end() - 3, samples.end()));
    ASSERT_GE(samples.size(), 3U);
    for (auto last = samples.end() - 3; last != samples.end(); ++last) {
        EXPECT_LE(*last - baseline, residentGrowthBoundKiB);
    }

    const termios before = terminal.termiosBefore();
    terminal.send("\x1b");
    const Ending ending = terminal.waitForExit(milliseconds(20000));
    EXPECT_TRUE(ending.ended);
    EXPECT_EQ(ending.exitCode, 0);
    const termios after = terminal.termiosNow();
    EXPECT_EQ(before.c_lflag, after.c_lflag);
    EXPECT_EQ(before.c_iflag, after.c_iflag);
    EXPECT_EQ(before.c_oflag, after.c_oflag);
    EXPECT_TRUE(terminal.cursorVisible());
}

// 9,999 W's and then an H, typed before the menu has taken the first: the
// Warning switch ends up off only if every W was taken once, and the Help
// switch on only if the H came after them all and was not lost.
TEST(LongRun, TenThousandKeysTypedAheadAreAllTakenInOrder) {
    if (!soakRequested()) GTEST_SKIP() << "the long run runs with TWENTYONE_SOAK=1 (make soak)";
    PtyTerminal terminal(Launch{});
    ASSERT_TRUE(reachMenu(terminal));
    // 40 bursts of 249 W's and an H, each as large as the buffer keeps
    // (typeAheadKeys) and sent once the one before is taken: the H, taken
    // last, flips Help, and the odd number of W's flips Warning with it.
    const std::string burst = std::string(249, 'w') + "h";
    const auto start = steady_clock::now();
    for (int sent = 1; sent <= 40; ++sent) {
        terminal.send(burst);
        const bool flipped = sent % 2 == 1;
        ASSERT_TRUE(terminal.waitUntil(
            [&] {
                return rowShows(terminal, helpStateRow, flipped ? "Help is ON " : "Help is OFF") &&
                       rowShows(terminal, warningStateRow, flipped ? "Warning is OFF" : "Warning is ON ");
            },
            std::chrono::milliseconds(60000)))
            << "burst " << sent << "\n"
            << terminal.screenText();
    }
    std::printf("[ measured ] 10,000 keys at the menu taken in %.3f s\n",
                std::chrono::duration<double>(steady_clock::now() - start).count());
    // Nothing left over: a key now is the next one taken.
    terminal.send("w");
    EXPECT_TRUE(terminal.waitUntil([&] { return rowShows(terminal, warningStateRow, "Warning is OFF"); }))
        << terminal.screenText();
}

}  // namespace
}  // namespace twentyone::e2e
