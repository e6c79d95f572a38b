// The bytes that the whole program writes to its terminal for one hand of
// the automatic mode, on a pseudo-terminal: what a slow line or a remote
// session has to carry at the pace of the automatic play.
//
// A hand is counted when the hole card appears on a table that did not show
// it: every hand lays it once, after the screen has been cleared.
//
// Not part of the tests. Build and run it without make:
//   cmake --build build/release --target hand_bytes && build/release/bench/hand_bytes [HANDS [BINARY]]
// HANDS defaults to 30, BINARY to the twentyone of the same build.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "pty_terminal.h"

namespace {

using twentyone::e2e::Launch;
using twentyone::e2e::PtyTerminal;

constexpr int holeCardRow = 6;
constexpr int holeCardColumn = 18;

int handsWon(const PtyTerminal& terminal) {
    const std::string row = terminal.row(25);
    int dealer = 0;
    int player = 0;
    const auto dealerAt = row.find("Dealer Wins=");
    const auto playerAt = row.find("Player Wins=");
    if (dealerAt != std::string::npos) dealer = std::stoi(row.substr(dealerAt + 12));
    if (playerAt != std::string::npos) player = std::stoi(row.substr(playerAt + 12));
    return dealer + player;
}

}  // namespace

int main(int argc, char** argv) {
    const int hands = argc > 1 ? std::max(1, std::stoi(argv[1])) : 30;
    Launch launch;
    launch.arguments = {"A"};
    if (argc > 2) launch.program = argv[2];
    PtyTerminal terminal(launch);
    // The automatic mode shows the title and waits for its key too.
    if (!terminal.waitForText("Press Any Key to Continue")) {
        std::fprintf(stderr, "hand_bytes: the program did not reach the title's key wait:\n%s",
                     terminal.screenText().c_str());
        return 2;
    }
    terminal.send("k");

    // The bytes read when each hand's hole card appeared.
    std::vector<std::size_t> atHoleCard;
    bool holeCardShown = false;
    const auto everyHandCounted = [&] {
        const bool shown = terminal.cell(holeCardRow, holeCardColumn).text == "▓";
        if (shown && !holeCardShown) atHoleCard.push_back(terminal.bytesRead());
        holeCardShown = shown;
        return static_cast<int>(atHoleCard.size()) > hands;
    };
    const auto timeout = std::chrono::seconds(10 + 2 * hands);
    int wonAtStart = -1;
    const bool counted = terminal.waitUntil(
        [&] {
            const bool done = everyHandCounted();
            if (wonAtStart < 0 && !atHoleCard.empty()) wonAtStart = handsWon(terminal);
            return done;
        },
        timeout);
    if (!counted) {
        std::fprintf(stderr, "hand_bytes: %zu hands in %lld s:\n%s", atHoleCard.size(),
                     static_cast<long long>(timeout.count()), terminal.screenText().c_str());
        return 2;
    }
    terminal.send("\x1b");  // ends the run after the next settlement

    std::vector<std::size_t> perHand;
    for (std::size_t i = 1; i < atHoleCard.size(); ++i) perHand.push_back(atHoleCard[i] - atHoleCard[i - 1]);
    const std::size_t total = atHoleCard.back() - atHoleCard.front();
    std::sort(perHand.begin(), perHand.end());
    std::printf(
        "bytes written per automatic hand, %d hands: mean %.0f, median %zu, fewest %zu, most %zu "
        "(%zu bytes in all; %d of the hands won by a side on the scoreboard)\n",
        hands, static_cast<double>(total) / hands, perHand[perHand.size() / 2], perHand.front(),
        perHand.back(), total, handsWon(terminal) - wonAtStart);
    return 0;
}
