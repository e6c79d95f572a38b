// Ten thousand hands of the automatic mode on the virtual clock: the money,
// the counters and the screen must agree after every one of them.
#include <gtest/gtest.h>

#include <string>

#include "app/play_hand.h"
#include "app/run_program.h"
#include "game/scoreboard.h"
#include "hand_console.h"

namespace twentyone {
namespace {

using testing::HandConsole;
using testing::rowText;
using testing::strayCell;
using testing::TestConsole;

constexpr int hands = 10000;

// Row 25 as the scoreboard of these counters draws it on a screen of its own.
std::string scoreboardOf(const GameState& game) {
    TestConsole fresh;
    GameState copy = game;
    showScoreboard(copy, fresh.console);
    return rowText(fresh.console.screen(), screenRows);
}

TEST(Soak, TenThousandAutomaticHandsKeepMoneyCountersAndScreenInStep) {
    HandConsole t({"A"});
    GameState game;
    game.mode = Mode::automatic;
    game.bankroll = 100;
    seedFromClock(game, t.console);
    std::string stray;
    t.terminal.onShow = [&](const Screen& screen) {
        const bool cursorInRange = screen.cursorRow() >= 1 && screen.cursorRow() <= screenRows &&
                                   screen.cursorColumn() >= 1 && screen.cursorColumn() <= screenColumns + 1;
        if (stray.empty() && !cursorInRange) stray = "the cursor";
    };

    int naturalsWon = 0;
    int naturals = 0;
    int ties = 0;
    int mostCards = 0;
    for (int hand = 1; hand <= hands; ++hand) {
        const float playerWinsBefore = game.playerWins;
        const float dealerWinsBefore = game.dealerWins;
        ASSERT_EQ(playHand(game, t.console), AfterHand::nextHand) << "hand " << hand;

        const bool playerWon = game.playerWins > playerWinsBefore;
        const bool dealerWon = game.dealerWins > dealerWinsBefore;
        if (game.playerNatural) ++naturals;
        if (playerWon && game.playerNatural) ++naturalsWon;
        if (!playerWon && !dealerWon) ++ties;
        mostCards = std::max(
            {mostCards, static_cast<int>(game.player.cardCount), static_cast<int>(game.dealer.cardCount)});
        ASSERT_EQ(game.bankroll, 100 + game.playerWins - game.dealerWins + 0.5F * naturalsWon)
            << "hand " << hand;
        ASSERT_EQ(game.playerWins + game.dealerWins + ties, hand) << "hand " << hand;
        ASSERT_LE(game.playerWins - playerWinsBefore + game.dealerWins - dealerWinsBefore, 1)
            << "hand " << hand;
        ASSERT_EQ(game.blackjacks, naturals) << "hand " << hand;
        const Screen& screen = t.console.screen();
        if (stray.empty()) stray = strayCell(screen);
        ASSERT_EQ(stray, "") << "hand " << hand;
        ASSERT_EQ(rowText(screen, screenRows), scoreboardOf(game)) << "hand " << hand;
    }
    EXPECT_GT(naturals, 0);
    EXPECT_GT(ties, 0);
    EXPECT_GE(mostCards, 6) << "some long hands among them";
}

}  // namespace
}  // namespace twentyone
