#include "rules/casino_hand_values.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "rules/casino_split.h"
#include "rules/rules_list.h"

namespace twentyone::casino {
namespace {

// The dealer's play dealt out card by card, every order of the cards on its
// own, from one deck: nothing merged, nothing memoised.
struct BruteDealer {
    bool hitsSoft17 = false;
    int holeIsNot = 0;  // the peek: the hole card is known not to be this rank
    // The chance of each final: 17 to 21, a bust, a natural.
    std::array<double, 7> finals{};

    void deal(CardCounts unseen, int hard, bool ace, int cards, double chance) {
        const bool soft = ace && hard + 10 <= 21;
        const int total = soft ? hard + 10 : hard;
        if (hard > 21) {
            finals[5] += chance;
            return;
        }
        if (cards == 2 && total == 21) {
            finals[6] += chance;
            return;
        }
        if (total > 17 || (total == 17 && !(soft && hitsSoft17))) {
            finals[static_cast<std::size_t>(total - 17)] += chance;
            return;
        }
        int left = cardTotal(unseen);
        if (cards == 1 && holeIsNot != 0) left -= countOf(unseen, holeIsNot);
        for (int rank = 1; rank <= 10; ++rank) {
            if (cards == 1 && rank == holeIsNot) continue;
            if (countOf(unseen, rank) == 0) continue;
            CardCounts next = unseen;
            const double draw = static_cast<double>(countOf(next, rank)--) / left;
            deal(next, hard + rank, ace || rank == 1, cards + 1, chance * draw);
        }
    }
};

CardCounts cards(std::initializer_list<int> ranks) {
    CardCounts counts{};
    for (const int rank : ranks) ++countOf(counts, rank);
    return counts;
}

// Standing with these cards, the dealer's play dealt out from the rest.
double bruteStand(const CardCounts& seen, int upCard, int playerTotal, bool hitsSoft17, bool peeks) {
    BruteDealer dealer;
    dealer.hitsSoft17 = hitsSoft17;
    dealer.holeIsNot = peeks ? naturalPartner(upCard) : 0;
    dealer.deal(withoutCards(withoutCards(fullShoe(1), seen), cards({upCard})), upCard, upCard == 1, 1, 1);
    double value = dealer.finals[5] - dealer.finals[6];
    for (int total = 17; total <= 21; ++total) {
        const double chance = dealer.finals[static_cast<std::size_t>(total - 17)];
        value += total < playerTotal ? chance : (total > playerTotal ? -chance : 0);
    }
    return value;
}

TEST(CasinoHandValues, StandingAgreesWithTheDealersPlayDealtOutCardByCard) {
    const struct {
        std::initializer_list<int> hand;
        int upCard;
        bool hitsSoft17;
        bool peeks;
    } cases[] = {
        {{10, 10}, 6, false, true},
        {{10, 6}, 10, false, true},
        {{1, 7}, 9, true, true},
        {{9, 7}, 1, false, false},
        {{9, 7}, 1, true, true},
        {{5, 5, 5, 5, 1}, 10, false, false},
        {{2, 3, 2, 3, 2, 3, 4}, 7, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.upCard) + (c.peeks ? " peek" : " no hole card"));
        const DealerDraws dealer(c.upCard, c.hitsSoft17, c.peeks);
        HandValues values(fullShoe(1), dealer);
        const HeldCards hand{cards(c.hand), 0};
        EXPECT_NEAR(values.stand(hand),
                    bruteStand(hand.cards, c.upCard, handTotal(hand.cards).total, c.hitsSoft17, c.peeks),
                    1e-12);
    }
}

// A double is one card and a stand, for twice the bet; split aces that
// take one card each and are not split again are two such hands, each
// with the other's ace out of the shoe.
TEST(CasinoHandValues, DoublesAndSplitAcesAreOneCardThenAStand) {
    const DealerDraws dealer(6, false, true);
    HandValues values(fullShoe(1), dealer);
    const CardCounts afterDeal = withoutCards(fullShoe(1), cards({6, 5, 6}));
    const CardCounts afterAces = withoutCards(fullShoe(1), cards({6, 1, 1}));
    double doubled = 0;
    double splitAces = 0;
    for (int rank = 1; rank <= 10; ++rank) {
        const double drawn = static_cast<double>(countOf(afterDeal, rank)) / cardTotal(afterDeal);
        doubled += 2 * drawn * bruteStand(cards({6, 5, rank}), 6, 11 + rank, false, true);
        const double toAce = static_cast<double>(countOf(afterAces, rank)) / cardTotal(afterAces);
        splitAces +=
            2 * toAce * bruteStand(cards({1, 1, rank}), 6, handTotal(cards({1, rank})).total, false, true);
    }
    EXPECT_NEAR(values.doubled({cards({6, 5}), 0}), doubled, 1e-12);
    EXPECT_NEAR(splitValue(values, readRulesList("1d,split2").rules, 1, true), splitAces, 1e-12);
}

}  // namespace
}  // namespace twentyone::casino
