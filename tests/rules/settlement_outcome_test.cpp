#include "rules/settlement_outcome.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace twentyone {
namespace {

// A hand as the turns leave it, with what the settlement must make of it.
struct Side {
    std::string what;
    Hand hand;             // hard, soft, aces, cards, bust total
    float finalTotal;      // the total shown and compared; 0 for a bust
    ResultLine line;       // its result line
    bool natural = false;  // the player's natural, as the player's turn records it
};

Hand hardHand(int total) { return {float(total), float(total), 0, total <= 20 ? 2 : 3, 0}; }
Hand softHand(int soft) { return {float(soft - 10), float(soft), 1, 3, 0}; }
Hand bustHand(int bust, int aces) { return {0, float(bust + 10 * aces), aces, 3, float(bust)}; }

std::vector<Side> dealerSides() {
    std::vector<Side> sides;
    for (int total = 17; total <= 21; ++total) {
        sides.push_back({"dealer hard " + std::to_string(total),
                         {float(total), float(total), 0, 3, 0},
                         float(total),
                         ResultLine::stands});
    }
    sides.push_back({"dealer soft 18", softHand(18), 18, ResultLine::stands});
    sides.push_back({"dealer soft 21 of three cards", softHand(21), 21, ResultLine::stands});
    sides.push_back({"dealer natural", {11, 21, 1, 2, 0}, 21, ResultLine::natural});
    sides.push_back({"dealer stopped at 15 by a natural", {15, 15, 0, 2, 0}, 15, ResultLine::stands});
    sides.push_back({"dealer face-up 10 only", {10, 10, 0, 1, 0}, 10, ResultLine::stands});
    sides.push_back({"dealer face-up ace only", {1, 1, 1, 1, 0}, 1, ResultLine::stands});
    for (int bust : {22, 25, 26}) {
        sides.push_back(
            {"dealer busted with " + std::to_string(bust), bustHand(bust, 0), 0, ResultLine::busted});
        sides.push_back({"dealer busted with an ace at " + std::to_string(bust), bustHand(bust, 1), 0,
                         ResultLine::busted});
    }
    return sides;
}

std::vector<Side> playerSides() {
    std::vector<Side> sides;
    for (int total = 4; total <= 21; ++total) {
        sides.push_back(
            {"player hard " + std::to_string(total), hardHand(total), float(total), ResultLine::stands});
    }
    for (int soft = 12; soft <= 21; ++soft) {
        sides.push_back(
            {"player soft " + std::to_string(soft), softHand(soft), float(soft), ResultLine::stands});
    }
    sides.push_back({"player soft 30 counts hard 20", {20, 30, 1, 3, 0}, 20, ResultLine::stands});
    sides.push_back({"player soft 22 counts hard 12", {12, 22, 1, 3, 0}, 12, ResultLine::stands});
    sides.push_back({"player natural", {11, 21, 1, 2, 0}, 21, ResultLine::natural, true});
    for (int bust : {22, 24, 26}) {
        sides.push_back(
            {"player busted with " + std::to_string(bust), bustHand(bust, 0), 0, ResultLine::busted});
        sides.push_back({"player busted with an ace at " + std::to_string(bust), bustHand(bust, 1), 0,
                         ResultLine::busted});
    }
    return sides;
}

// The rule in plain words: a busted player loses whatever the dealer holds,
// then a busted dealer loses, then the higher total wins and equal totals tie.
Winner expectedWinner(float dealerFinal, float playerFinal) {
    if (playerFinal == 0) return Winner::dealer;
    if (dealerFinal == 0) return Winner::player;
    if (playerFinal > dealerFinal) return Winner::player;
    if (playerFinal < dealerFinal) return Winner::dealer;
    return Winner::tie;
}

// A win pays the $1 bet, a natural one and a half unless the dealer ends on 21.
float expectedAmount(Winner winner, bool natural, float dealerFinal) {
    if (winner == Winner::dealer) return -1;
    if (winner == Winner::tie) return 0;
    return natural && dealerFinal != 21 ? 1.5F : 1;
}

TEST(SettlementOutcome, EveryPairOfFinalHandsHasItsWinnerAmountAndScore) {
    const Score before{3, 4, 2, 100};
    for (const Side& dealer : dealerSides()) {
        for (const Side& player : playerSides()) {
            SCOPED_TRACE(dealer.what + " against " + player.what);
            const SettlementOutcome outcome =
                settlementOutcome(dealer.hand, player.hand, player.natural, before);
            const Winner winner = expectedWinner(dealer.finalTotal, player.finalTotal);
            const float amount = expectedAmount(winner, player.natural, dealer.finalTotal);
            EXPECT_EQ(outcome.dealer.finalTotal, dealer.finalTotal);
            EXPECT_EQ(outcome.player.finalTotal, player.finalTotal);
            EXPECT_EQ(outcome.player.line, player.line);
            // Against a natural a dealer short of 21 says so in place of its total.
            const bool shortOf21 = player.natural && dealer.hand.softTotal < 21;
            EXPECT_EQ(outcome.dealer.line, shortOf21 ? ResultLine::dealerDoesNotHave21 : dealer.line);
            EXPECT_EQ(outcome.winner, winner);
            EXPECT_EQ(outcome.bankrollChange, amount);
            EXPECT_EQ(outcome.score.bankroll, before.bankroll + amount);
            EXPECT_EQ(outcome.score.playerWins, before.playerWins + (winner == Winner::player ? 1 : 0));
            EXPECT_EQ(outcome.score.dealerWins, before.dealerWins + (winner == Winner::dealer ? 1 : 0));
            EXPECT_EQ(outcome.score.blackjacks, before.blackjacks);  // counted when the natural is dealt
        }
    }
}

// The hands of the table's edges as the turns really leave them, each line
// kind and bust total read back.
TEST(SettlementOutcome, ResultLinesOfTheHandsThatMatter) {
    struct Case {
        const char* what;
        Hand dealer, player;
        bool natural;
        ResultLine dealerLine, playerLine;
        float dealerBust, playerBust;
        Winner winner;
        float amount;
    };
    const Case cases[] = {
        {"player busts with 24 against a 10",
         {10, 10, 0, 1, 0},
         {0, 24, 0, 3, 24},
         false,
         ResultLine::stands,
         ResultLine::busted,
         0,
         24,
         Winner::dealer,
         -1},
        {"dealer busts with 25 against 12",
         {0, 25, 0, 3, 25},
         {12, 12, 0, 2, 0},
         false,
         ResultLine::busted,
         ResultLine::stands,
         25,
         0,
         Winner::player,
         1},
        {"natural against a dealer stopped at 15",
         {15, 15, 0, 2, 0},
         {11, 21, 1, 2, 0},
         true,
         ResultLine::dealerDoesNotHave21,
         ResultLine::natural,
         0,
         0,
         Winner::player,
         1.5F},
        {"natural against a dealer busted with 25",
         {0, 25, 0, 3, 25},
         {11, 21, 1, 2, 0},
         true,
         ResultLine::busted,
         ResultLine::natural,
         25,
         0,
         Winner::player,
         1.5F},
        {"two naturals",
         {11, 21, 1, 2, 0},
         {11, 21, 1, 2, 0},
         true,
         ResultLine::natural,
         ResultLine::natural,
         0,
         0,
         Winner::tie,
         0},
        {"natural against 21 of three cards",
         {21, 21, 0, 3, 0},
         {11, 21, 1, 2, 0},
         true,
         ResultLine::stands,
         ResultLine::natural,
         0,
         0,
         Winner::tie,
         0},
        {"dealer natural against 21 of three cards",
         {11, 21, 1, 2, 0},
         {11, 21, 1, 3, 0},
         false,
         ResultLine::natural,
         ResultLine::stands,
         0,
         0,
         Winner::tie,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SettlementOutcome outcome =
            settlementOutcome(c.dealer, c.player, c.natural, Score{0, 0, 0, 100});
        EXPECT_EQ(outcome.dealer.line, c.dealerLine);
        EXPECT_EQ(outcome.player.line, c.playerLine);
        EXPECT_EQ(outcome.dealer.bustTotal, c.dealerBust);
        EXPECT_EQ(outcome.player.bustTotal, c.playerBust);
        EXPECT_EQ(outcome.winner, c.winner);
        EXPECT_EQ(outcome.bankrollChange, c.amount);
    }
}

}  // namespace
}  // namespace twentyone
