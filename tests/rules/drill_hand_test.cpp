#include "rules/drill_hand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numeric>

#include "rules/drill_cell.h"
#include "rules/hand_count.h"
#include "rules/hand_totals.h"

namespace twentyone {
namespace {

Hand handOf(const std::vector<Card>& cards) {
    Hand hand;
    for (const Card& card : cards) hand = withCard(hand, card);
    return hand;
}

ChartCell rowOf(const Hand& hand, int dealerCard) {
    return {softTotalCounts(hand), static_cast<int>(countedTotal(hand)), dealerCard};
}

TEST(DrillHand, EveryDrillRowIsMadeByTwoCardsWhoseChancesAddUpToOne) {
    for (const ChartCell& cell : drillCells()) {
        const std::vector<CellHand> hands = handsThatMake(cell.soft, cell.total);
        ASSERT_FALSE(hands.empty()) << cell.soft << cell.total;
        double sum = 0;
        for (const CellHand& hand : hands) {
            EXPECT_EQ(hand.points.size(), 2U);
            sum += hand.chance;
        }
        EXPECT_NEAR(sum, 1.0, 1e-12);
    }
}

TEST(DrillHand, TheHandsOfARowComeAsOftenAsTheSupplyDealsThem) {
    const struct {
        bool soft;
        int total;
        std::map<std::vector<int>, double> hands;
    } rows[] = {
        {false, 4, {{{2, 2}, 1.0}}},
        {false, 20, {{{10, 10}, 1.0}}},  // ace and nine is a soft 20
        {true, 12, {{{1, 1}, 1.0}}},
        {true, 20, {{{1, 9}, 0.5}, {{9, 1}, 0.5}}},
        // 2+10 and 10+2 four times as often as each of 3+9 ... 9+3, 6+6.
        {false,
         12,
         {{{2, 10}, 4.0 / 15},
          {{10, 2}, 4.0 / 15},
          {{3, 9}, 1.0 / 15},
          {{9, 3}, 1.0 / 15},
          {{4, 8}, 1.0 / 15},
          {{8, 4}, 1.0 / 15},
          {{5, 7}, 1.0 / 15},
          {{7, 5}, 1.0 / 15},
          {{6, 6}, 1.0 / 15}}},
    };
    for (const auto& row : rows) {
        std::map<std::vector<int>, double> found;
        for (const CellHand& hand : handsThatMake(row.soft, row.total)) found[hand.points] = hand.chance;
        ASSERT_EQ(found.size(), row.hands.size()) << row.soft << row.total;
        for (const auto& [points, chance] : row.hands) EXPECT_NEAR(found[points], chance, 1e-12);
    }
}

TEST(DrillHand, RowsThatTakeMoreCardsOrNoneAtAll) {
    // A two-card soft 21 is a natural, which asks nothing: three cards.
    for (const CellHand& hand : handsThatMake(true, 21)) EXPECT_EQ(hand.points.size(), 3U);
    EXPECT_FALSE(handsThatMake(true, 21).empty());
    EXPECT_TRUE(handsThatMake(false, 3).empty());  // ace, ace, ace is a soft 13
    EXPECT_TRUE(handsThatMake(true, 22).empty());
}

TEST(DrillHand, TheOpeningCardsMakeTheCellAndTenValuedRanksVary) {
    RandomState random;
    seedRandom(random, 99);
    std::map<std::string, int> tenNames;
    for (const ChartCell& cell : drillCells()) {
        for (int i = 0; i < 4; ++i) {
            const OpeningCards cards = openingCardsFor(cell, random);
            EXPECT_EQ(static_cast<int>(cards.dealerFaceUp.cardPoints), cell.dealerCard);
            const Hand hand = handOf(cards.player);
            EXPECT_EQ(hand.cardCount, 2);
            EXPECT_EQ(rowOf(hand, cell.dealerCard), cell);
            if (cell.dealerCard == 10) ++tenNames[cards.dealerFaceUp.cardName];
        }
    }
    EXPECT_EQ(tenNames.size(), 4U);
}

// Dealt 15 000 times, each hand of the hard 12 row comes within five
// standard deviations of its share: 2+10 and 10+2 four times as often as
// the others, and the last hand of the list no more often than its chance.
TEST(DrillHand, TheOpeningCardsComeInProportionToTheirChances) {
    RandomState random;
    seedRandom(random, 4242);
    constexpr int deals = 15000;
    const ChartCell cell{false, 12, 7};
    std::map<std::vector<int>, int> counts;
    for (int i = 0; i < deals; ++i) {
        std::vector<int> points;
        for (const Card& card : openingCardsFor(cell, random).player)
            points.push_back(static_cast<int>(card.cardPoints));
        ++counts[points];
    }
    const std::vector<CellHand> hands = handsThatMake(cell.soft, cell.total);
    ASSERT_EQ(hands.size(), 9U);
    for (const CellHand& hand : hands) {
        const double expected = deals * hand.chance;
        EXPECT_NEAR(counts[hand.points], expected, 5 * std::sqrt(expected * (1 - hand.chance)))
            << hand.points[0] << "+" << hand.points[1];
    }
}

}  // namespace
}  // namespace twentyone
