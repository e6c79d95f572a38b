// Whole hands of the casino game on the in-memory console, dealt from a
// stacked shoe with scripted keys.
#include "session/casino_hand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hand_console.h"
#include "rules/casino_card_shoe.h"
#include "rules/casino_warning_text.h"
#include "rules/rules_list.h"
#include "trimmed.h"

namespace twentyone {
namespace {

using testing::cellsText;
using testing::HandConsole;
using testing::rowText;
using testing::trimmed;

struct CasinoTable {
    HandConsole t;
    RunRecord run;
    SessionRecord session;
    CasinoGame game;

    explicit CasinoTable(const std::vector<std::string>& cards, const casino::CasinoRules& rules = {}) {
        run.pauseSeconds = 0.25F;
        session.score.bankroll = 100;
        game.strategy = casino::computeStrategy(rules);
        std::vector<Card> shoe;
        for (const std::string& name : cards) shoe.push_back(casino::cardNamed(name));
        for (int i = 0; i < 20; ++i) shoe.push_back(casino::cardNamed("2"));
        game.shoe = casino::stackedShoe(shoe, shoe.size());
    }

    AfterHand play(const std::vector<Text>& keys) {
        double at = t.clock.now;
        for (const Text& key : keys) t.terminal.type(key, at += 1000);
        return playCasinoHand(t.console, game, run, session);
    }

    std::string text(int row, int column, int count) const {
        return trimmed(cellsText(t.console.screen(), row, column, count));
    }
    // Any screen at a key wait that shows the text on the row.
    bool shownAtAWait(int row, const std::string& text) const {
        for (const Screen& screen : t.terminal.keyWaitScreens)
            if (rowText(screen, row).find(text) != std::string::npos) return true;
        return false;
    }
};

TEST(CasinoHand, ASplitIsPlayedHandAfterHandAndEachHandIsSettled) {
    // 8,8 against a 6: split; the first hand draws a 3 and doubles onto a 10,
    // the second draws a 9 and stands; the dealer's 16 busts with a 10.
    CasinoTable table({"8", "6", "8", "10", "3", "10", "9", "10"});
    EXPECT_EQ(table.play({"P", "D", "S", "Q"}), AfterHand::toMainMenu);

    // The second hand was marked while it was played, both in sight.
    EXPECT_TRUE(table.shownAtAWait(12, "► Hand 2 $1"));
    EXPECT_TRUE(table.shownAtAWait(12, "Hand 1 $1"));
    EXPECT_EQ(table.text(12, 11, 31), "  Hand 1 $2");
    EXPECT_EQ(table.text(16, 11, 31), "Hard 21");
    EXPECT_EQ(table.text(17, 11, 31), "WINS +$2");
    EXPECT_EQ(table.text(12, 43, 31), "  Hand 2 $1");
    EXPECT_EQ(table.text(16, 43, 31), "Hard 17");
    EXPECT_EQ(table.text(17, 43, 31), "WINS +$1");
    EXPECT_NE(rowText(table.t.console.screen(), 10).find("DEALER  BUSTED with 26"), std::string::npos);
    EXPECT_FLOAT_EQ(table.session.score.bankroll, 103);
    EXPECT_EQ(table.session.score.playerWins, 2);
    EXPECT_NE(rowText(table.t.console.screen(), 25).find("Bankroll= $103.00"), std::string::npos);
    EXPECT_NE(rowText(table.t.console.screen(), 22).find("This hand: +$3"), std::string::npos);
}

TEST(CasinoHand, TheRulesStayInSightOnTheTopRow) {
    CasinoTable table({"10", "6", "7", "10", "10"});
    table.play({"S", "Q"});
    for (const Screen& screen : table.t.terminal.keyWaitScreens)
        EXPECT_EQ(trimmed(rowText(screen, 1)), " Rules: 6d,s17,das,nosurrender,peek,bj=3:2,split4");
}

TEST(CasinoHand, InsuranceTakenAgainstTheChartIsWarnedAndPaysAgainstANatural) {
    // 10,7 against an ace; insurance taken and kept after the warning; the
    // hole card makes the dealer's natural.
    CasinoTable table({"10", "Ace", "7", "King"});
    table.play({"Y", "N", "Q"});
    EXPECT_TRUE(table.shownAtAWait(21, "Insurance for $0.50, paid 2 to 1 against it (y/N)?"));
    EXPECT_TRUE(table.shownAtAWait(20, "WARNING!!  Against the dealer's Ace the chart says no insurance."));
    // Six decks less the ace, the 10 and the 7: 95 tens in 309 cards.
    EXPECT_TRUE(table.shownAtAWait(21, "Insurance here gives away $0.04 of each $1 against declining it."));
    EXPECT_TRUE(table.shownAtAWait(22, "from INSURANCE to NO INSURANCE (Y/n)?"));
    EXPECT_EQ(table.text(17, 11, 63), "Loses -$1");
    EXPECT_FLOAT_EQ(table.session.score.bankroll, 100);  // the bet lost, insurance paid 2 to 1
    EXPECT_NE(rowText(table.t.console.screen(), 22).find("With insurance: $0"), std::string::npos);
}

TEST(CasinoHand, InsuranceDeclinedLosesNothingAndTheHandPlaysOn) {
    CasinoTable table({"10", "Ace", "9", "7", "10"});
    table.play({"N", "S", "Q"});
    EXPECT_EQ(table.text(10, 11, 60), "Dealer has a Soft 18");
    EXPECT_EQ(table.text(17, 11, 63), "WINS +$1");
    EXPECT_FLOAT_EQ(table.session.score.bankroll, 101);
}

TEST(CasinoHand, AChoiceAgainstTheChartNamesThePlayAndWhatItGivesAway) {
    // Hard 16 against a 10 hits; standing is questioned and changed to Hit.
    CasinoTable table({"10", "10", "6", "7", "5", "10"});
    table.play({"S", "Y", "Q"});
    const casino::ChartCell& cell = table.game.strategy.hardCell(16, 10);
    const double away = cell.values.of(casino::Play::hit) - cell.values.of(casino::Play::stand);
    EXPECT_TRUE(table.shownAtAWait(20, "WARNING!!  Hard 16 against a 10: the chart says HIT."));
    EXPECT_TRUE(table.shownAtAWait(
        21, "Standing here gives away " + casino::dollarsText(away) + " of each $1 against hitting."));
    EXPECT_TRUE(table.shownAtAWait(22, "Would you like to change your choice from STAND to HIT (Y/n)?"));
    EXPECT_EQ(table.text(16, 11, 63), "Hard 21");  // the hit was taken: 10, 6 and 5
}

TEST(CasinoHand, HelpLetsEnterTakeTheCorrectPlayAndWarningOffLetsAnyPlayStand) {
    {
        CasinoTable table({"10", "10", "6", "7", "5", "10"});
        table.run.switches.helpOn = true;
        table.play({"\r", "Q"});  // the hit: 10, 6 and 5
        EXPECT_EQ(table.text(16, 11, 63), "Hard 21");
    }
    {
        CasinoTable table({"10", "10", "6", "7", "5", "10"});
        table.run.switches.warningOn = false;
        table.play({"S", "Q"});  // no question: the stand is taken on 16
        EXPECT_EQ(table.text(16, 11, 63), "Hard 16");
        EXPECT_FALSE(table.shownAtAWait(20, "WARNING!!"));
        EXPECT_FALSE(table.shownAtAWait(22, "(Y/n)?"));
    }
}

TEST(CasinoHand, SurrenderGivesBackHalfTheBet) {
    casino::CasinoRules rules;
    rules.surrender = casino::Surrender::late;
    CasinoTable table({"10", "10", "6", "7"}, rules);
    table.play({"R", "Q"});
    EXPECT_EQ(table.text(17, 11, 63), "Surrender -$0.50");
    EXPECT_FLOAT_EQ(table.session.score.bankroll, 99.5F);
}

TEST(CasinoHand, WithoutAHoleCardTheDealersNaturalTakesTheDouble) {
    // 6,5 doubled against a 10, where without a hole card the chart hits: the
    // double is kept at the warning. The dealer's second card, an ace, comes after.
    CasinoTable table({"6", "10", "5", "10", "Ace"}, casino::readRulesList("european").rules);
    table.play({"D", "N", "Q"});
    EXPECT_TRUE(table.shownAtAWait(20, "Hard 11 against a 10: the chart says HIT."));
    EXPECT_EQ(table.text(10, 11, 60), "*** Dealer Has a Natural BlackJack ***");
    EXPECT_EQ(table.text(17, 11, 63), "Loses -$2");
    EXPECT_FLOAT_EQ(table.session.score.bankroll, 98);
}

TEST(CasinoHand, EarlySurrenderComesBeforeTheDealerLooksForANatural) {
    casino::CasinoRules rules;
    rules.surrender = casino::Surrender::early;
    CasinoTable table({"10", "Ace", "6", "King"}, rules);
    table.play({"N", "R", "Q"});
    EXPECT_EQ(table.text(17, 11, 63), "Surrender -$0.50");
    EXPECT_EQ(table.text(10, 11, 60), "*** Dealer Has a Natural BlackJack ***");
    EXPECT_FLOAT_EQ(table.session.score.bankroll, 99.5F);
}

TEST(CasinoHand, ANaturalPaysThePayoutOfTheRules) {
    casino::CasinoRules rules;
    rules.naturalPays = casino::NaturalPays::sixToFive;
    CasinoTable table({"Ace", "9", "King", "8"}, rules);
    table.play({"Q"});
    EXPECT_EQ(table.text(17, 11, 63), "BlackJack +$1.20");
    EXPECT_FLOAT_EQ(table.session.score.bankroll, 101.2F);
    EXPECT_EQ(table.session.score.blackjacks, 1);
}

TEST(CasinoHand, AKeyOfAPlayTheTableDoesNotAllowIsRefused) {
    // 10,7: no pair to split and no surrender in the default rules.
    CasinoTable table({"10", "9", "7", "9"});
    table.play({"P", "R", "S", "Q"});
    EXPECT_EQ(table.text(17, 11, 63), "Loses -$1");
    EXPECT_EQ(table.text(16, 11, 63), "Hard 17");
}

}  // namespace
}  // namespace twentyone
