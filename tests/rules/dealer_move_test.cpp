#include "rules/dealer_move.h"

#include <gtest/gtest.h>

namespace twentyone {
namespace {

const char* nameOf(DealerMove move) {
    switch (move) {
        case DealerMove::bust:
            return "bust";
        case DealerMove::standOnHard:
            return "standOnHard";
        case DealerMove::standOnSoft:
            return "standOnSoft";
        case DealerMove::stopForNatural:
            return "stopForNatural";
        case DealerMove::draw:
            return "draw";
    }
    return "?";
}

// Every move and the edges of each test, in the order the tests are taken:
// the first that holds decides.
TEST(DealerMove, HouseRuleTestsTakeTheirOrder) {
    struct Case {
        float hardTotal, softTotal;
        bool playerNatural;
        DealerMove move;
    };
    const Case cases[] = {
        {22, 22, false, DealerMove::bust},
        {22, 32, false, DealerMove::bust},
        {26, 36, true, DealerMove::bust},
        {17, 17, false, DealerMove::standOnHard},
        {21, 21, false, DealerMove::standOnHard},
        {21, 31, false, DealerMove::standOnHard},  // a soft total over 21 counts hard
        {17, 27, true, DealerMove::standOnHard},   // before the natural test
        {21, 21, true, DealerMove::standOnHard},
        {7, 17, false, DealerMove::standOnSoft},
        {8, 18, false, DealerMove::standOnSoft},
        {11, 21, false, DealerMove::standOnSoft},
        {7, 17, true, DealerMove::standOnSoft},
        {11, 21, true, DealerMove::standOnSoft},
        {16, 16, false, DealerMove::draw},
        {6, 16, false, DealerMove::draw},   // soft 16
        {12, 22, false, DealerMove::draw},  // soft over 21: the hard 12 draws
        {2, 12, false, DealerMove::draw},   // two aces
        {15, 15, true, DealerMove::stopForNatural},
        {16, 16, true, DealerMove::stopForNatural},
        {6, 16, true, DealerMove::stopForNatural},
        // The stop tests the soft total: over 21 it draws on. Two cards, the
        // only hand the stop meets in play, never make a soft total over 21.
        {12, 22, true, DealerMove::draw},
    };
    for (const auto& c : cases) {
        Hand dealer;
        dealer.hardTotal = c.hardTotal;
        dealer.softTotal = c.softTotal;
        dealer.aceCount = c.softTotal > c.hardTotal ? 1 : 0;
        dealer.cardCount = 2;
        EXPECT_STREQ(nameOf(dealerMove(dealer, c.playerNatural)), nameOf(c.move))
            << "hard " << c.hardTotal << " soft " << c.softTotal
            << (c.playerNatural ? " against a natural" : "");
    }
}

}  // namespace
}  // namespace twentyone
