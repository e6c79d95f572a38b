#include "session/player_turn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_records.h"
#include "hand_console.h"
#include "trimmed.h"

namespace twentyone {
namespace {

using testing::cellsText;
using testing::HandConsole;
using testing::trimmed;

constexpr int playerRow = 13;
constexpr int totalsRow = 17;

// A hand against a dealer's 10, the warnings off so that H and S are taken
// as typed.
testing::GameRecords againstATen() {
    testing::GameRecords game;
    game.run.pauseSeconds = 0.25F;
    game.hand.dealer.hardTotal = 10;
    game.hand.dealer.softTotal = 10;
    game.hand.dealer.cardCount = 1;
    game.run.switches.warningOn = false;
    return game;
}

std::string playerTotalsLine(const HandConsole& t) {
    return trimmed(cellsText(t.console.screen(), totalsRow, 11, 55));
}

struct TurnCase {
    const char* name;
    std::vector<std::string> cards;
    std::string keys;  // one for each decision
    PlayerTurnEnd end;
    float hardTotal;  // 0 after a bust
    float softTotal;
    float bustTotal;
    bool natural;
    std::string totals;
};

TEST(PlayerTurn, DealsTwoCardsThenHitsUntilAStandOrABust) {
    // clang-format off
    const TurnCase cases[] = {
        {"natural", {"Ace", "King"}, "", PlayerTurnEnd::stood, 11, 21, 0, true,
         "Player is showing a Hard 11  and a Soft 21"},
        {"natural, ten first", {"10", "Ace"}, "", PlayerTurnEnd::stood, 11, 21, 0, true,
         "Player is showing a Hard 11  and a Soft 21"},
        {"bust on a hit", {"10", "6", "8"}, "H", PlayerTurnEnd::busted, 0, 24, 24, false,
         "Player is showing a Hard 24"},
        {"soft over 21 counts hard and is asked again", {"Ace", "5", "10"}, "HS", PlayerTurnEnd::stood,
         16, 26, 0, false, "Player is showing a Hard 16"},
        {"soft 21 of three cards is no natural", {"Ace", "5", "5"}, "HS", PlayerTurnEnd::stood, 11, 21, 0, false,
         "Player is showing a Hard 11  and a Soft 21"},
        {"two aces are asked", {"Ace", "Ace"}, "S", PlayerTurnEnd::stood, 2, 12, 0, false,
         "Player is showing a Hard 2  and a Soft 12"},
        {"a lower-case h hits", {"2", "3", "4"}, "hs", PlayerTurnEnd::stood, 9, 9, 0, false,
         "Player is showing a Hard 9"},
        {"a hit on a hard 21 busts", {"10", "5", "6", "2"}, "HH", PlayerTurnEnd::busted, 0, 23, 23, false,
         "Player is showing a Hard 23"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HandConsole t;
        testing::GameRecords game = againstATen();
        t.terminal.deal(game.run.random);
        game.session.score.blackjacks = 3;
        t.terminal.chooseCards(c.cards);
        t.terminal.typeText(c.keys);
        bool boxesShown = false;
        t.terminal.onShow = [&](const Screen& screen) {
            boxesShown = boxesShown || cellsText(screen, 21, 11, 9) == "║  Hit  ║";
        };

        EXPECT_EQ(playerTurn(t.console, game.hand, game.run.handSettings(), game.run.random,
                             game.run.decisions, t.history, game.session.score),
                  c.end);
        EXPECT_EQ(t.terminal.cardsDrawn(), static_cast<int>(c.cards.size()));
        EXPECT_EQ(game.hand.player.cardCount, static_cast<int>(c.cards.size()));
        EXPECT_EQ(game.hand.player.hardTotal, c.hardTotal);
        EXPECT_EQ(game.hand.player.softTotal, c.softTotal);
        if (c.bustTotal > 0) {
            EXPECT_EQ(game.hand.player.bustTotal, c.bustTotal);
        }
        EXPECT_EQ(game.hand.playerNatural, c.natural);
        EXPECT_EQ(game.session.score.blackjacks, 3 + c.natural);
        EXPECT_EQ(boxesShown, !c.keys.empty()) << "the boxes come only with a decision";
        EXPECT_EQ(playerTotalsLine(t), c.totals);
        for (std::size_t k = 0; k < c.cards.size(); ++k) {
            const int column = 11 + 7 * static_cast<int>(k);
            EXPECT_EQ(cellsText(t.console.screen(), playerRow, column, c.cards[k].size()), c.cards[k])
                << "card " << k;
        }
    }
}

// In the automatic mode the correct choice is taken: a hard 12 against a 10
// hits, a hard 17 stands.
TEST(PlayerTurn, TheAutomaticModeTakesTheCorrectChoiceWithoutAKey) {
    HandConsole t({"A"});
    testing::GameRecords game = againstATen();
    t.terminal.deal(game.run.random);
    game.run.mode = Mode::automatic;
    game.run.switches.warningOn = true;
    t.terminal.chooseCards({"10", "2", "5"});
    EXPECT_EQ(playerTurn(t.console, game.hand, game.run.handSettings(), game.run.random, game.run.decisions,
                         t.history, game.session.score),
              PlayerTurnEnd::stood);
    EXPECT_EQ(game.hand.player.cardCount, 3);
    EXPECT_EQ(game.hand.player.hardTotal, 17);
}

}  // namespace
}  // namespace twentyone
