// The automatic mode on a pseudo-terminal, the real program and its real
// ncurses output:
// - the bytes written to the terminal per hand, what a slow line or a remote
//   session has to carry at the pace of the automatic play;
// - the pace: the time from one card picture of a hand beginning to appear
//   to the next is one pause (or a tone that holds the program up), measured
//   end to end. A hand's length (hole card to hole card) is compared with
//   0.1 s for each of its card pictures: the tones of the automatic mode are
//   shorter than a pause, so they hold nothing up unless it shows here;
// - the memory: the peak resident size over a long run, sampled each second
//   to show that it stays flat;
// - the bytes of one full repaint of the table, the baseline for the bytes
//   per hand (a program that repainted the table at every frame).
//
// A hand is counted when the hole card appears on a table that did not show
// it: every hand lays it once, after the screen has been cleared.
//
// Not part of the tests. Build and run it without make:
//   cmake --build build/release --target hand_bytes && build/release/bench/hand_bytes [HANDS [BINARY]]
// HANDS defaults to 30, BINARY to the twentyone of the same build; the run
// goes on for BENCH_LONG_SECONDS in all (600 unless set) for the memory.
// Prints "figure NAME VALUE UNIT" lines.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "pty_terminal.h"

namespace {

using twentyone::e2e::Launch;
using twentyone::e2e::PtyTerminal;
using Clock = std::chrono::steady_clock;

constexpr int holeCardRow = 6;
constexpr int holeCardColumn = 18;
// Output closer together than this belongs to one picture.
constexpr double burstGapSeconds = 0.03;

double secondsSince(Clock::time_point start, Clock::time_point at) {
    return std::chrono::duration<double>(at - start).count();
}

// A line of /proc/PID/status such as VmHWM, in kilobytes.
long statusKilobytes(int pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
    }
    return 0;
}

struct Sample {
    double at;
    long rssKilobytes;
};

// The cells of card pictures: light grey faces (palette entry 248 of the
// 256 colours of TERM=xterm-256color) and the hole card's back.
const twentyone::e2e::Colour lightGreyFace = twentyone::e2e::Colour::indexed(248);

struct CardCells {
    int faces = 0;
    int backs = 0;
};

CardCells cardCells(const PtyTerminal& terminal) {
    CardCells cells;
    for (int row = 1; row <= terminal.rows(); ++row) {
        for (int column = 1; column <= terminal.columns(); ++column) {
            const auto cell = terminal.cell(row, column);
            if (cell.text == "▓") {
                ++cells.backs;
            } else if (cell.background == lightGreyFace) {
                ++cells.faces;
            }
        }
    }
    return cells;
}

double quantile(std::vector<double> values, double q) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(q * static_cast<double>(values.size() - 1) + 0.5)];
}

// The table drawn whole, as a repaint at every frame would draw it: a new
// window size draws everything afresh, and the way back to 80 x 25 is
// counted, up to the first quiet gap. A card picture that happens to fall
// into the same burst adds to it, so the least of a few is kept.
std::size_t fullTableRepaintBytes(PtyTerminal& terminal) {
    const auto quietAfter = [&](std::chrono::milliseconds quiet) {
        for (std::size_t bytes = 0; bytes != terminal.bytesRead();) {
            bytes = terminal.bytesRead();
            terminal.waitUntil([&] { return terminal.bytesRead() != bytes; }, quiet);
        }
    };
    std::size_t least = 0;
    for (int repaint = 0; repaint < 5; ++repaint) {
        terminal.resize(26, 80);
        terminal.waitUntil([] { return false; }, std::chrono::milliseconds(150));
        const std::size_t before = terminal.bytesRead();
        terminal.resize(25, 80);
        terminal.waitUntil([&] { return terminal.bytesRead() != before; });
        quietAfter(std::chrono::milliseconds(20));
        const std::size_t bytes = terminal.bytesRead() - before;
        if (least == 0 || bytes < least) least = bytes;
    }
    return least;
}

}  // namespace

int main(int argc, char** argv) {
    const int hands = argc > 1 ? std::max(2, std::stoi(argv[1])) : 30;
    const char* longSetting = std::getenv("BENCH_LONG_SECONDS");
    const int longSeconds = longSetting != nullptr ? std::max(1, std::atoi(longSetting)) : 600;
    Launch launch;
    launch.arguments = {"A"};
    launch.setEnvironment("SDL_AUDIODRIVER", "dummy");  // the tones are rendered, on no device
    if (argc > 2) launch.program = argv[2];
    PtyTerminal terminal(launch);
    // The automatic mode shows the title and waits for its key too.
    if (!terminal.waitForText("Press Any Key to Continue")) {
        std::fprintf(stderr, "hand_bytes: the program did not reach the title's key wait:\n%s",
                     terminal.screenText().c_str());
        return 2;
    }
    terminal.send("k");
    const int pid = terminal.programPid();
    const auto start = Clock::now();

    std::vector<std::size_t> bytesAtHand;
    std::vector<double> timeAtHand;
    std::vector<double> gaps;             // quiet gaps between pictures, in order
    std::vector<std::size_t> gapsAtHand;  // how many gaps came before each hand
    std::vector<Sample> samples;
    bool holeCardShown = false;
    std::size_t bytesSeen = 0;
    double lastByteAt = 0;
    double burstAt = 0;  // when the latest output after a quiet gap began
    bool burstCounted = false;
    double cardAt = 0;  // when the latest card picture of this hand began to appear
    CardCells cardsShown;
    double nextSampleAt = 0;
    const auto watch = [&] {
        const double now = secondsSince(start, Clock::now());
        if (terminal.bytesRead() != bytesSeen) {
            if (lastByteAt == 0 || now - lastByteAt >= burstGapSeconds) {
                burstAt = now;
                burstCounted = false;
            }
            bytesSeen = terminal.bytesRead();
            lastByteAt = now;
            // A new picture adds a face or the back; the dealer's turn turns
            // the back into a face. A new table clears them all.
            const CardCells cards = cardCells(terminal);
            if (cards.faces < cardsShown.faces) {
                cardAt = 0;  // the first card follows the table, not a card
            } else if ((cards.faces > cardsShown.faces || cards.backs > cardsShown.backs) && !burstCounted) {
                if (cardAt > 0) gaps.push_back(burstAt - cardAt);
                cardAt = burstAt;
                burstCounted = true;
            }
            cardsShown = cards;
        }
        const bool shown = terminal.cell(holeCardRow, holeCardColumn).text == "▓";
        if (shown && !holeCardShown && static_cast<int>(bytesAtHand.size()) <= hands) {
            bytesAtHand.push_back(terminal.bytesRead());
            timeAtHand.push_back(now);
            gapsAtHand.push_back(gaps.size());
        }
        holeCardShown = shown;
        if (now >= nextSampleAt) {
            samples.push_back({now, statusKilobytes(pid, "VmRSS")});
            nextSampleAt += 1.0;
        }
        return now >= longSeconds && static_cast<int>(bytesAtHand.size()) > hands;
    };
    const auto timeout = std::chrono::seconds(longSeconds + 10 + 2 * hands);
    if (!terminal.waitUntil(watch, timeout)) {
        std::fprintf(stderr, "hand_bytes: %zu hands in %lld s:\n%s", bytesAtHand.size(),
                     static_cast<long long>(timeout.count()), terminal.screenText().c_str());
        return 2;
    }
    const long peakKilobytes = statusKilobytes(pid, "VmHWM");
    const std::size_t tableRepaint = fullTableRepaintBytes(terminal);
    terminal.send("\x1b");  // ends the run after the next settlement

    std::vector<double> perHand;
    std::vector<double> handSeconds;
    std::vector<double> pauseSums;
    std::vector<double> pauses;  // the gaps inside the counted hands
    for (std::size_t i = 1; i < bytesAtHand.size(); ++i) {
        perHand.push_back(static_cast<double>(bytesAtHand[i] - bytesAtHand[i - 1]));
        handSeconds.push_back(timeAtHand[i] - timeAtHand[i - 1]);
        double sum = 0;
        for (std::size_t g = gapsAtHand[i - 1]; g < gapsAtHand[i]; ++g) {
            sum += gaps[g];
            pauses.push_back(gaps[g]);
        }
        pauseSums.push_back(sum);
    }
    // Memory: the first tenth of the run against the last.
    const std::size_t tenth = std::max<std::size_t>(1, samples.size() / 10);
    long early = 0;
    long late = 0;
    for (std::size_t i = 0; i < tenth; ++i) early = std::max(early, samples[i].rssKilobytes);
    for (std::size_t i = samples.size() - tenth; i < samples.size(); ++i)
        late = std::max(late, samples[i].rssKilobytes);

    double meanHand = 0;
    double meanSum = 0;
    for (std::size_t i = 0; i < handSeconds.size(); ++i) {
        meanHand += handSeconds[i] / static_cast<double>(handSeconds.size());
        meanSum += pauseSums[i] / static_cast<double>(pauseSums.size());
    }
    double totalBytes = 0;
    for (const double bytes : perHand) totalBytes += bytes;
    std::printf("figure hand_bytes_mean %.0f bytes (%d automatic hands, median %.0f, most %.0f)\n",
                totalBytes / static_cast<double>(perHand.size()), hands, quantile(perHand, 0.5),
                quantile(perHand, 1.0));
    std::printf("figure pause_shortest_s %.4f s (%zu gaps between pictures)\n", quantile(pauses, 0.0),
                pauses.size());
    std::printf("figure pause_p1_s %.4f s\n", quantile(pauses, 0.01));
    std::printf("figure pause_median_s %.4f s\n", quantile(pauses, 0.5));
    std::printf("figure pause_p99_s %.4f s\n", quantile(pauses, 0.99));
    std::printf("figure pause_longest_s %.4f s (a tone that holds the program up counts here too)\n",
                quantile(pauses, 1.0));
    std::printf("figure hand_seconds_mean %.4f s\n", meanHand);
    std::printf("figure hand_pause_sum_mean %.4f s (sum of the measured pauses of a hand)\n", meanSum);
    // A hand holds its counted pauses and the one before its first card,
    // which follows the table rather than a card.
    const double picturesPerHand =
        static_cast<double>(pauses.size()) / static_cast<double>(handSeconds.size()) + 1.0;
    std::printf("figure hand_expected_mean %.4f s (0.1 s for each of %.2f card pictures a hand)\n",
                0.1 * picturesPerHand, picturesPerHand);
    std::printf("figure pauses_per_hand_mean %.2f waits\n", picturesPerHand);
    std::printf("figure table_repaint_bytes %zu bytes (the 80 x 25 table drawn afresh, least of 5)\n",
                tableRepaint);
    std::printf("figure peak_rss_kb %ld kB (VmHWM after %d s)\n", peakKilobytes, longSeconds);
    std::printf("figure rss_first_tenth_kb %ld kB\n", early);
    std::printf("figure rss_last_tenth_kb %ld kB\n", late);
    return 0;
}
