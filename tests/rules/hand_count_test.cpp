#include "rules/hand_count.h"

#include <gtest/gtest.h>

#include <vector>

#include "rules/hand_totals.h"
#include "trainer_test_support.h"

namespace twentyone {
namespace {

using testing::cardOf;

// Cards added one by one from an empty hand: the counts, the aces and both
// totals; whether the soft total counts, the total the player counts, and
// whether the hand is a natural.
TEST(HandCount, CardsAddUpAndTheSoftTotalFollows) {
    struct Case {
        std::vector<float> cards;
        float hardTotal, softTotal;
        int aceCount;
        bool softCounts;
        float counted;
        bool natural;
    };
    const Case cases[] = {
        {{}, 0, 0, 0, false, 0, false},
        {{10}, 10, 10, 0, false, 10, false},
        {{1}, 1, 11, 1, true, 11, false},
        {{1, 10}, 11, 21, 1, true, 21, true},
        {{10, 1}, 11, 21, 1, true, 21, true},
        {{1, 1}, 2, 12, 2, true, 12, false},         // only one ace counts 11
        {{1, 5, 5}, 11, 21, 1, true, 21, false},     // 21 of three cards is no natural
        {{10, 10, 1}, 21, 31, 1, false, 21, false},  // a soft total over 21 stays kept, not counted
        {{10, 6, 8}, 24, 24, 0, false, 24, false},
        {{10, 10}, 20, 20, 0, false, 20, false},
    };
    for (const auto& c : cases) {
        Hand hand;
        for (const float points : c.cards) hand = withCard(hand, cardOf(points));
        SCOPED_TRACE(::testing::PrintToString(c.cards));
        EXPECT_EQ(hand.cardCount, static_cast<int>(c.cards.size()));
        EXPECT_EQ(hand.aceCount, c.aceCount);
        EXPECT_EQ(hand.hardTotal, c.hardTotal);
        EXPECT_EQ(hand.softTotal, c.softTotal);
        EXPECT_EQ(softTotalCounts(hand), c.softCounts);
        EXPECT_EQ(countedTotal(hand), c.counted);
        EXPECT_EQ(isNatural(hand), c.natural);
    }
}

TEST(HandCount, ABustKeepsTheHardTotalAsTheBustTotal) {
    Hand hand;
    for (const float points : {10.0F, 6.0F, 9.0F}) hand = withCard(hand, cardOf(points));
    const Hand over = busted(hand);
    EXPECT_EQ(over.hardTotal, 0);
    EXPECT_EQ(over.bustTotal, 25);
    EXPECT_EQ(over.softTotal, 25);
    EXPECT_EQ(over.cardCount, 3);
}

}  // namespace
}  // namespace twentyone
