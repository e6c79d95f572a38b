#include "rules/odds.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "rules/card.h"
#include "rules/correct_choice.h"
#include "trainer_test_support.h"

namespace twentyone {
namespace {

using testing::handOf;

constexpr double fourDecimals = 0.00005;

const OddsTable& odds() {
    static const OddsTable table = computeOdds();
    return table;
}

// Figures published for an endless supply with the dealer standing on soft
// 17, for face-up cards that cannot make a natural, so a look at the hole
// card changes nothing.
TEST(Odds, StandingAgreesWithPublishedFigures) {
    EXPECT_NEAR(odds().cell(false, 16, 2).standValue, -0.2928, fourDecimals);
    EXPECT_NEAR(odds().cell(false, 17, 6).standValue, 0.0117, fourDecimals);
}

TEST(Odds, HardTwelveAgainstAFourStandsByLessThanAQuarterOfACent) {
    const CellOdds& cell = odds().cell(false, 12, 4);
    EXPECT_EQ(cell.bestChoice, Choice::stand);
    EXPECT_GT(cell.standValue - cell.hitValue, 0);
    EXPECT_LT(cell.standValue - cell.hitValue, 0.0025);
}

// With no look at the hole card, a 10 up hides a natural 1 time in 13 and it
// beats any total below 21. Otherwise the dealer busts 0.2298 of the time
// (the figure published for a dealer known to hold no natural), and a 16 wins
// only then: 12/13 × (2 × 0.2298 - 1) - 1/13.
TEST(Odds, AgainstATenTheUnseenNaturalCountsAsA21) {
    const double published = 2 * 0.2298 - 1;
    EXPECT_NEAR(odds().cell(false, 16, 10).standValue, 12.0 / 13 * published - 1.0 / 13, 0.0002);
    EXPECT_EQ(odds().cell(false, 16, 10).bestChoice, Choice::hit);
}

// The dealer turns the hole card against a natural and stops: only a hole
// card that makes 21 ties, every other card loses to the natural's 1 1/2.
TEST(Odds, ANaturalTiesOnlyTheDealersTwoCard21) {
    EXPECT_DOUBLE_EQ(naturalValue(10), 1.5 * 12 / 13);
    EXPECT_DOUBLE_EQ(naturalValue(acePoints), 1.5 * 9 / 13);
    EXPECT_DOUBLE_EQ(naturalValue(6), 1.5);
}

// A 21 loses to nothing and ties every 21 of the dealer, his natural too;
// a hit on a hard 21 always goes over.
TEST(Odds, A21TiesEveryDealers21) {
    for (const int card : faceUpCards) {
        SCOPED_TRACE(card);
        const DealerOutcomes dealer = dealerOutcomes(card);
        EXPECT_NEAR(std::accumulate(dealer.chance.begin(), dealer.chance.end(), 0.0), 1, 1e-12);
        EXPECT_NEAR(odds().cell(false, 21, card).standValue, 1 - dealer.chance[4], 1e-12);
        EXPECT_NEAR(odds().cell(true, 21, card).standValue, 1 - dealer.chance[4], 1e-12);
        EXPECT_DOUBLE_EQ(odds().cell(false, 21, card).hitValue, -1);
    }
    // An ace up: hole cards 6 to 10 stop the dealer at once, a ten-valued one
    // at 21; the ace stands on a soft 17, so 17 is at least the 6's 1/13.
    const DealerOutcomes ace = dealerOutcomes(acePoints);
    EXPECT_GT(ace.chance[4], 4.0 / 13);
    EXPECT_GT(ace.chance[0], 1.0 / 13);
}

TEST(Odds, TheChartsChoiceIsTheCorrectChoiceInEveryCell) {
    ASSERT_EQ(odds().cells.size(), (18U + 10U) * 10U);
    for (const CellOdds& cell : odds().cells) {
        SCOPED_TRACE(cellName(cell.soft, cell.total, cell.dealerCard));
        // A hard total of cards without an ace, a soft one as an ace and the rest.
        const Hand hand = cell.soft ? handOf({1, static_cast<float>(cell.total - 11)})
                                    : handOf({static_cast<float>(cell.total - 2), 2});
        EXPECT_EQ(cell.chartChoice, findCorrectChoice(hand, static_cast<float>(cell.dealerCard)));
        EXPECT_EQ(cell.bestChoice, cell.hitValue > cell.standValue ? Choice::hit : Choice::stand);
    }
}

// Where the chart is not the best play: the one cell, and what it costs.
TEST(Odds, EveryCellWhereTheChartIsNotBestIsListed) {
    std::vector<std::string> differing;
    for (const CellOdds& cell : odds().cells) {
        if (cell.chartChoice != cell.bestChoice)
            differing.push_back(cellName(cell.soft, cell.total, cell.dealerCard));
    }
    std::vector<std::string> listed;
    for (const CellOdds& cell : odds().chartNotBest) {
        listed.push_back(cellName(cell.soft, cell.total, cell.dealerCard));
        EXPECT_GT(cell.chartCost(), 0);
    }
    EXPECT_EQ(listed, differing);
    EXPECT_EQ(listed, std::vector<std::string>{"soft 18 against an ace"});
    EXPECT_NEAR(odds().chartNotBest.front().chartCost(), 0.0393, fourDecimals);
}

TEST(Odds, TheBestPlayGainsLittleOnTheChartPerHand) {
    const double gain = odds().bestValuePerHand - odds().chartValuePerHand;
    EXPECT_GT(gain, 0);
    EXPECT_LT(gain, 0.001);
    EXPECT_NEAR(odds().chartValuePerHand, -0.02063, 0.000005);
    EXPECT_NEAR(odds().bestValuePerHand, -0.02056, 0.000005);
}

TEST(Odds, TheTextReadsLikeTheCharts) {
    const std::string text = oddsText(odds());
    EXPECT_NE(text.find("stands on\nevery 17, soft or hard"), std::string::npos) << text;
    EXPECT_NE(text.find("\nhard 16  -.293* -.252* -.211* -.167* -.154* -.475  -.511  -.543  -.576  -.769\n"),
              std::string::npos)
        << text;
    // A hit on soft 17 against a 2 loses less than a twentieth of a cent:
    // nothing at three decimals, and nothing has no sign.
    EXPECT_NE(text.find("\nsoft 17   .000* +.029* +.059* +.091* +.128* +.054* -.073* -.150* -.249* -.395*\n"),
              std::string::npos)
        << text;
    for (const char* signedNothing : {"-.000", "+.000"})
        EXPECT_EQ(text.find(signedNothing), std::string::npos) << signedNothing;
    EXPECT_NE(text.find("  playing the chart every hand:     -2.063%\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  the best hit-or-stand play:       -2.056%\n"), std::string::npos) << text;
    EXPECT_NE(
        text.find("  soft 18 against an ace: the chart's Stand -.3771, the best Hit -.3377, costs +.0393\n"),
        std::string::npos)
        << text;
}

}  // namespace
}  // namespace twentyone
