// The casino game's rules at the table: which plays are allowed now, the
// correct play as the chart and the table's allowance make it, each hand's
// settlement, insurance, the dealer's draw and the shoe.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "rules/casino_allowed_plays.h"
#include "rules/casino_card_shoe.h"
#include "rules/casino_correct_play.h"
#include "rules/casino_dealer_play.h"
#include "rules/casino_hand_result.h"
#include "rules/casino_rules.h"
#include "rules/casino_warning_text.h"
#include "rules/rules_list.h"

namespace twentyone::casino {
namespace {

std::vector<Card> cards(const std::vector<std::string>& names) {
    std::vector<Card> result;
    for (const std::string& name : names) result.push_back(cardNamed(name));
    return result;
}

CasinoHand handOf(const std::vector<std::string>& names) { return CasinoHand{cards(names)}; }

std::string letters(const PlaySet& plays) {
    std::string text;
    const char* keys = "SHDPR";
    for (std::size_t i = 0; i < plays.size(); ++i)
        if (plays[i]) text += keys[i];
    return text;
}

CasinoRules rulesOf(const std::string& list) { return readRulesList(list).rules; }

struct AllowedCase {
    const char* rules;
    std::vector<std::string> cards;
    bool fromSplit;
    bool splitAces;
    int hands;
    const char* plays;  // S stand, H hit, D double, P split, R surrender
};

TEST(CasinoAllowedPlays, EachBoxExactlyWhenTheRulesAllowIt) {
    const std::vector<AllowedCase> cases = {
        {"6d", {"10", "6"}, false, false, 1, "SHD"},
        {"6d,ls", {"10", "6"}, false, false, 1, "SHDR"},
        {"6d,es", {"10", "6"}, false, false, 1, "SHDR"},
        {"6d,ls", {"10", "3", "3"}, false, false, 1, "SH"},  // three cards: no double, no surrender
        {"6d,ls", {"8", "8"}, false, false, 1, "SHDPR"},
        {"6d,ls", {"8", "8"}, true, false, 2, "SHDP"},     // a split hand: no surrender
        {"6d,nodas", {"8", "3"}, true, false, 2, "SH"},    // no double after a split
        {"6d,split2", {"8", "8"}, true, false, 2, "SHD"},  // no more hands: no split
        {"6d", {"8", "8"}, false, false, 4, "SHD"},        // four hands already
        {"6d,d10", {"5", "4"}, false, false, 1, "SH"},     // 9 is not 10-11
        {"6d,d9", {"5", "4"}, false, false, 1, "SHD"},
        {"6d,d9", {"Ace", "7"}, false, false, 1, "SH"},      // soft totals not doubled under d9
        {"6d", {"King", "Queen"}, false, false, 1, "SHDP"},  // ten-valued cards pair
        {"6d", {"Ace", "5"}, true, true, 2, ""},             // split aces take one card and stand
        {"6d", {"Ace", "Ace"}, true, true, 2, ""},           // and are not split again
        {"6d,rsa", {"Ace", "Ace"}, true, true, 2, "SP"},
        {"6d,hsa", {"Ace", "5"}, true, true, 2, "SHD"},
        {"6d,hsa,nodas", {"Ace", "5"}, true, true, 2, "SH"},
        {"6d", {"10", "Ace"}, false, false, 1, ""},  // 21 takes no decision
        {"6d", {"10", "5", "6"}, false, false, 1, ""},
        {"6d", {"10", "5", "9"}, false, false, 1, ""},  // bust
    };
    for (const AllowedCase& c : cases) {
        CasinoHand hand = handOf(c.cards);
        hand.fromSplit = c.fromSplit;
        hand.splitAces = c.splitAces;
        EXPECT_EQ(letters(allowedPlays(rulesOf(c.rules), hand, c.hands)), c.plays)
            << c.rules << " " << c.cards[0] << "," << c.cards[1] << " hands " << c.hands;
    }
}

TEST(CasinoCorrectPlay, TheChartsEntryBecomesAPlayTheTableAllows) {
    const CasinoStrategy vegas = computeStrategy(rulesOf("vegas"));
    const CasinoStrategy noSurrender = computeStrategy(rulesOf("6d"));
    struct Case {
        const CasinoStrategy* strategy;
        std::vector<std::string> cards;
        int upCard;
        bool fromSplit;
        int hands;
        Play play;
    };
    const std::vector<Case> cases = {
        {&vegas, {"10", "6"}, 10, false, 1, Play::surrender},  // Rh
        {&vegas, {"10", "3", "3"}, 10, false, 1, Play::hit},   // Rh with three cards: hit
        {&noSurrender, {"10", "6"}, 10, false, 1, Play::hit},
        {&vegas, {"6", "5"}, 6, false, 1, Play::doubleDown},
        {&vegas, {"4", "4", "3"}, 6, false, 1, Play::hit},      // D with three cards: hit
        {&vegas, {"Ace", "7"}, 4, false, 1, Play::doubleDown},  // Ds
        {&vegas, {"Ace", "3", "4"}, 4, false, 1, Play::stand},  // Ds with three cards: stand
        {&vegas, {"8", "8"}, 10, false, 1, Play::split},
        {&vegas, {"8", "8"}, 10, true, 4, Play::hit},         // no more hands: hard 16 hits
        {&vegas, {"5", "5"}, 6, false, 1, Play::doubleDown},  // a pair played as its total
        {&vegas, {"10", "10"}, 6, false, 1, Play::stand},
    };
    for (const Case& c : cases) {
        CasinoHand hand = handOf(c.cards);
        hand.fromSplit = c.fromSplit;
        const PlaySet allowed = allowedPlays(c.strategy->rules, hand, c.hands);
        EXPECT_EQ(correctPlay(*c.strategy, hand, c.upCard, allowed).play, c.play)
            << c.cards[0] << "," << c.cards[1] << " v " << c.upCard;
    }
}

struct SettleCase {
    const char* rules;
    std::vector<std::string> player;
    float bet;
    bool fromSplit;
    bool surrendered;
    std::vector<std::string> dealer;
    HandResult result;
    float change;
};

TEST(CasinoHandResult, EachHandIsSettledOnItsOwnBet) {
    const std::vector<SettleCase> cases = {
        {"6d", {"10", "8"}, 1, false, false, {"10", "7"}, HandResult::win, 1},
        {"6d", {"6", "5", "10"}, 2, false, false, {"10", "7"}, HandResult::win, 2},  // a double won
        {"6d", {"6", "5", "2"}, 2, false, false, {"10", "7"}, HandResult::lose, -2},
        {"6d", {"10", "7"}, 1, false, false, {"10", "7"}, HandResult::push, 0},
        {"6d", {"10", "6", "9"}, 1, false, false, {"10", "6", "10"}, HandResult::busted, -1},  // the player
                                                                                               // first
        {"6d", {"10", "6"}, 1, false, false, {"10", "6", "10"}, HandResult::win, 1},
        {"6d", {"Ace", "King"}, 1, false, false, {"10", "7"}, HandResult::natural, 1.5F},
        {"6d,bj=6:5", {"Ace", "King"}, 1, false, false, {"10", "7"}, HandResult::natural, 1.2F},
        {"6d,bj=1:1", {"Ace", "King"}, 1, false, false, {"10", "7"}, HandResult::natural, 1},
        {"6d", {"Ace", "King"}, 1, true, false, {"10", "7"}, HandResult::win, 1},  // a split's 21 is no
                                                                                   // natural
        {"6d", {"Ace", "King"}, 1, false, false, {"Ace", "10"}, HandResult::push, 0},
        {"6d", {"10", "10"}, 1, false, false, {"Ace", "10"}, HandResult::lose, -1},
        {"european", {"6", "5", "10"}, 2, false, false, {"Ace", "10"}, HandResult::lose, -2},  // no hole card
        {"6d,ls", {"10", "6"}, 1, false, true, {"10", "7"}, HandResult::surrendered, -0.5F},
        {"6d", {"10", "7"}, 1, false, false, {"10", "4", "3", "Ace"}, HandResult::lose, -1},  // 18 not
                                                                                              // natural
    };
    for (const SettleCase& c : cases) {
        CasinoHand hand = handOf(c.player);
        hand.bet = c.bet;
        hand.fromSplit = c.fromSplit;
        hand.surrendered = c.surrendered;
        const HandSettlement settlement = settleHand(rulesOf(c.rules), hand, cards(c.dealer));
        EXPECT_EQ(settlement.result, c.result) << c.player[0] << "," << c.player[1] << " v " << c.dealer[0];
        EXPECT_FLOAT_EQ(settlement.change, c.change) << c.player[0] << "," << c.player[1];
    }
}

TEST(CasinoInsurance, HalfTheBetPaysTwoToOneAndIsWorthTakingOnlyOnATenRichShoe) {
    EXPECT_FLOAT_EQ(insuranceChange(true), 1);
    EXPECT_FLOAT_EQ(insuranceChange(false), -0.5F);
    // One deck less the ace, 9 and 8: 16 tens in 49 cards, short of a third.
    EXPECT_NEAR(insuranceValue(rulesOf("1d"), cards({"9", "8"})), 0.5 * (3 * 16.0 / 49 - 1), 1e-12);
    EXPECT_LT(insuranceValue(rulesOf("1d"), cards({"9", "8"})), 0);
    EXPECT_LT(insuranceValue(rulesOf("8d"), cards({"10", "10"})), 0);
}

TEST(CasinoDealerPlay, TheDealerHitsSoft17OnlyUnderH17) {
    EXPECT_TRUE(dealerDraws(rulesOf("s17"), cards({"10", "6"})));
    EXPECT_FALSE(dealerDraws(rulesOf("s17"), cards({"Ace", "6"})));
    EXPECT_TRUE(dealerDraws(rulesOf("h17"), cards({"Ace", "6"})));
    EXPECT_FALSE(dealerDraws(rulesOf("h17"), cards({"10", "7"})));
    EXPECT_FALSE(dealerDraws(rulesOf("h17"), cards({"Ace", "6", "10"})));  // hard 17
}

TEST(CasinoCardShoe, EveryCardOfTheDecksOnceAndTheCutCardAQuarterFromTheEnd) {
    RandomState random;
    CardShoe shoe = shuffledShoe(6, random);
    ASSERT_EQ(shoe.cards.size(), 312U);
    EXPECT_EQ(shoe.cutCard, 234U);
    std::multiset<std::string> seen;
    for (const Card& card : shoe.cards) seen.insert(card.cardName + card.suitGlyph);
    for (const Card& card : shoe.cards) EXPECT_EQ(seen.count(card.cardName + card.suitGlyph), 6U);
    EXPECT_EQ(shuffledShoe(1, random).cutCard, 37U);  // 15 cards behind it
    shoe.next = 233;
    EXPECT_FALSE(cutCardReached(shoe));
    shoe.next = 234;
    EXPECT_TRUE(cutCardReached(shoe));
}

TEST(CasinoCardShoe, AShoeThatRunsOutShufflesTheDiscardsNeverTheCardsOnTheTable) {
    RandomState random;
    CardShoe shoe = stackedShoe(cards({"2", "3", "4", "5", "6", "7"}), 6);
    shoe.next = 6;
    shoe.handStart = 4;  // the 6 and the 7 are on the table
    std::multiset<std::string> dealt;
    for (int i = 0; i < 4; ++i) dealt.insert(dealFrom(shoe, random).cardName);
    EXPECT_EQ(dealt, (std::multiset<std::string>{"2", "3", "4", "5"}));
    EXPECT_TRUE(cutCardReached(shoe));  // the next hand starts a new shuffle
}

TEST(CasinoWarningText, EachPlayNamedWithWhatItGivesAwayWithinTheBox) {
    const CasinoStrategy vegas = computeStrategy(rulesOf("vegas"));
    for (int total = CasinoStrategy::lowestHard; total <= 20; ++total) {
        for (int up : {2, 6, 10, 1}) {
            CorrectPlay correct{Play::stand, &vegas.hardCell(total, up), ChartKind::hard, total};
            correct.play = firstPlay(correct.cell->entry);
            for (Play chosen : allPlays) {
                if (chosen == correct.play || !correct.cell->values.allows(chosen)) continue;
                const WarningText text = playWarning(correct, up, chosen);
                EXPECT_LE(text.firstLine.size(), warningWidth);
                EXPECT_LE(text.secondLine.size(), warningWidth);
                EXPECT_LE(text.question.size(), warningWidth - 3);
                EXPECT_NE(text.secondLine.find("gives away $"), std::string::npos) << text.secondLine;
            }
        }
    }
    const CorrectPlay pair{Play::split, &vegas.pairCell(8, 1), ChartKind::pairs, 8};
    const WarningText text = playWarning(pair, 1, Play::surrender);
    EXPECT_EQ(text.firstLine, "WARNING!!  Pair of 8s against an Ace: the chart says SPLIT.");
    EXPECT_EQ(text.question, "Would you like to change from SURRENDER to SPLIT (Y/n)?");
    EXPECT_EQ(dollarsText(0.1349), "$0.13");
    EXPECT_EQ(dollarsText(0.0042), "$0.004");
    const WarningText declined = insuranceWarning(0.02, false);
    EXPECT_EQ(declined.secondLine, "Declining here gives away $0.02 of each $1 against insurance.");
}

}  // namespace
}  // namespace twentyone::casino
