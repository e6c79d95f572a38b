// Ten thousand hands of the automatic mode on the virtual clock: the money,
// the counters and the screen must agree after every one of them.
#include <gtest/gtest.h>

#include <string>

#include "game_records.h"
#include "hand_console.h"
#include "screens/scoreboard.h"
#include "session/play_hand.h"
#include "session/run_program.h"

namespace twentyone {
namespace {

using testing::HandConsole;
using testing::rowText;
using testing::strayCell;
using testing::TestConsole;

constexpr int hands = 10000;

// Row 25 as the scoreboard of these counters draws it on a screen of its own.
std::string scoreboardOf(const testing::GameRecords& game) {
    TestConsole fresh;
    showScoreboard(fresh.console, game.session.score);
    return rowText(fresh.console.screen(), screenRows);
}

TEST(Soak, TenThousandAutomaticHandsKeepMoneyCountersAndScreenInStep) {
    HandConsole t({"A"});
    testing::GameRecords game;
    t.terminal.deal(game.run.random);
    game.run.mode = Mode::automatic;
    game.run.pauseSeconds = 0.1F;  // as the start-up sets it for the automatic mode
    game.session.score.bankroll = 100;
    seedFromClock(t.console, game.run.random);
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
        const float playerWinsBefore = game.session.score.playerWins;
        const float dealerWinsBefore = game.session.score.dealerWins;
        ASSERT_EQ(testing::playFreshHand(t.console, game), AfterHand::nextHand) << "hand " << hand;

        const bool playerWon = game.session.score.playerWins > playerWinsBefore;
        const bool dealerWon = game.session.score.dealerWins > dealerWinsBefore;
        if (game.hand.playerNatural) ++naturals;
        if (playerWon && game.hand.playerNatural) ++naturalsWon;
        if (!playerWon && !dealerWon) ++ties;
        mostCards = std::max({mostCards, static_cast<int>(game.hand.player.cardCount),
                              static_cast<int>(game.hand.dealer.cardCount)});
        ASSERT_EQ(game.session.score.bankroll,
                  100 + game.session.score.playerWins - game.session.score.dealerWins + 0.5F * naturalsWon)
            << "hand " << hand;
        ASSERT_EQ(game.session.score.playerWins + game.session.score.dealerWins + ties, hand)
            << "hand " << hand;
        ASSERT_LE(game.session.score.playerWins - playerWinsBefore + game.session.score.dealerWins -
                      dealerWinsBefore,
                  1)
            << "hand " << hand;
        ASSERT_EQ(game.session.score.blackjacks, naturals) << "hand " << hand;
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
