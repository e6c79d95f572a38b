// A million hands of the automatic mode on the virtual clock: the money and
// the counters agree after every one, and the heap holds no more at the end
// than it did after the first ten thousand.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "game_records.h"
#include "memory_devices.h"
#include "session/play_hand.h"
#include "session/run_program.h"

namespace twentyone {
namespace {

using testing::ScriptedTerminal;
using testing::VirtualClock;

constexpr int hands = 1'000'000;
constexpr int handsBeforeBaseline = 10'000;
constexpr int handsBetweenProgressLines = 100'000;
// Room for the allocator's own bookkeeping; a leak of even a few bytes a hand
// is far beyond it after 990,000 hands.
constexpr long heapGrowthBound = 64 * 1024;

// Devices that keep nothing: the recording ones would grow with every tone
// and every line, and that is not the program's memory.
class SilentSpeaker final : public Speaker {
public:
    void playTone(int, double, double) override {}
    void beep() override {}
};

class IdlePrinter final : public Printer {
public:
    bool send(std::string_view) override { return true; }
};

long heapInUse() { return static_cast<long>(mallinfo2().uordblks); }

bool soakRequested() {
    const char* value = std::getenv("TWENTYONE_SOAK");
    return value != nullptr && std::string_view(value) == "1";
}

TEST(Soak, AMillionAutomaticHandsKeepTheMoneyRightAndTheHeapFlat) {
    if (!soakRequested()) GTEST_SKIP() << "the soak runs with TWENTYONE_SOAK=1 (make soak)";
    VirtualClock clock;
    ScriptedTerminal terminal(clock);
    SilentSpeaker speaker;
    IdlePrinter printer;
    Console console(Devices{terminal, clock, speaker, printer}, {"A"});
    testing::GameRecords game;
    game.run.mode = Mode::automatic;
    game.run.pauseSeconds = 0.1F;  // as the start-up sets it for the automatic mode
    game.session.score.bankroll = 100;
    seedFromClock(console, game.run.random);

    int naturalsWon = 0;
    int ties = 0;
    long baseline = 0;
    for (int hand = 1; hand <= hands; ++hand) {
        const float playerWinsBefore = game.session.score.playerWins;
        const float dealerWinsBefore = game.session.score.dealerWins;
        ASSERT_EQ(testing::playFreshHand(console, game), AfterHand::nextHand) << "hand " << hand;
        const bool playerWon = game.session.score.playerWins > playerWinsBefore;
        if (playerWon && game.hand.playerNatural) ++naturalsWon;
        if (!playerWon && game.session.score.dealerWins == dealerWinsBefore) ++ties;
        ASSERT_EQ(game.session.score.bankroll,
                  100 + game.session.score.playerWins - game.session.score.dealerWins + 0.5F * naturalsWon)
            << "hand " << hand;
        ASSERT_EQ(game.session.score.playerWins + game.session.score.dealerWins + static_cast<float>(ties),
                  static_cast<float>(hand))
            << "hand " << hand;
        if (hand == handsBeforeBaseline) baseline = heapInUse();
        // make soak shows these as they come: flushed, since the output is a pipe.
        if (hand % handsBetweenProgressLines == 0) {
            std::printf("[ progress ] %d of %d hands\n", hand, hands);
            std::fflush(stdout);
        }
    }
    const long atEnd = heapInUse();
    std::printf(
        "[ measured ] %d hands, %.0f s on the virtual clock; heap in use after %d hands %ld bytes, "
        "at the end %ld bytes (%+ld)\n",
        hands, clock.now, handsBeforeBaseline, baseline, atEnd, atEnd - baseline);
    EXPECT_LE(atEnd - baseline, heapGrowthBound);
}

}  // namespace
}  // namespace twentyone
