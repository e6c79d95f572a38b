#include "rules/bad_move.h"

#include <gtest/gtest.h>

#include <vector>

#include "rules/correct_choice.h"
#include "trainer_test_support.h"

namespace twentyone {
namespace {

using testing::handOf;

TEST(BadMove, WarningNumberForEveryKindOfHand) {
    struct Case {
        const char* name;
        Hand player;
        Choice correctChoice;
        int number;
    };
    const std::vector<Case> cases = {
        {"hard 13", handOf({10, 3}), Choice::stand, 1},
        {"hard 16", handOf({10, 6}), Choice::stand, 1},
        {"hard 17", handOf({10, 7}), Choice::stand, 3},
        {"hard 12 with two aces, soft 22", handOf({1, 1, 10}), Choice::stand, 1},
        {"hard 16 with an ace, soft 26: the hard total counts", handOf({1, 5, 10}), Choice::stand, 1},
        {"soft 19", handOf({1, 8}), Choice::stand, 2},
        {"soft 18", handOf({1, 7}), Choice::stand, 2},
        {"hard 19", handOf({10, 9}), Choice::stand, 3},
        {"hard 19 with an ace, soft 29", handOf({1, 8, 10}), Choice::stand, 3},
        {"soft 21 of three cards", handOf({1, 5, 5}), Choice::stand, 4},
        {"hard 21", handOf({10, 5, 6}), Choice::stand, 4},
        {"soft 18, Hit correct", handOf({1, 7}), Choice::hit, 5},
        {"soft 17", handOf({1, 6}), Choice::hit, 6},
        {"two aces", handOf({1, 1}), Choice::hit, 6},
        {"hard 15", handOf({10, 5}), Choice::hit, 7},
        {"hard 12", handOf({10, 2}), Choice::hit, 7},
        {"hard 16 with an ace, soft 26, Hit correct", handOf({1, 5, 10}), Choice::hit, 7},
        {"hard 17, Hit correct: none", handOf({10, 7}), Choice::hit, 0},
        {"soft 19, Hit correct: none", handOf({1, 8}), Choice::hit, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(badMoveWarningNumber(c.player, c.correctChoice), c.number);
    }
}

// Whatever the hand, a choice against the rule finds a warning of its group.
TEST(BadMove, EveryWrongChoiceHasAWarningOfItsGroup) {
    std::vector<Hand> hands;
    for (float hard = 4; hard <= 21; ++hard) hands.push_back({hard, hard, 0, 2, 0});
    for (float hard = 2; hard <= 21; ++hard) hands.push_back({hard, hard + 10, 1, 3, 0});
    for (const Hand& player : hands) {
        for (float dealerCard = 1; dealerCard <= 10; ++dealerCard) {
            const Choice correctChoice = findCorrectChoice(player, dealerCard);
            const int number = badMoveWarningNumber(player, correctChoice);
            SCOPED_TRACE(::testing::Message() << "hard " << player.hardTotal << " soft " << player.softTotal
                                              << " against " << dealerCard);
            if (correctChoice == Choice::stand) {
                EXPECT_TRUE(number >= 1 && number <= 4) << number;
            } else {
                EXPECT_TRUE(number >= 5 && number <= 7) << number;
            }
        }
    }
}

TEST(BadMove, DealerPhraseNamesTheTotalOrTheSoftAce) {
    struct Case {
        float dealerCard;
        const char* phrase;
    };
    const Case cases[] = {
        {7, "a total of 7. "}, {10, "a total of 10. "}, {2, "a total of 2. "}, {1, "a soft Ace.   "}};
    for (const Case& c : cases) {
        EXPECT_EQ(dealerPhraseFor(c.dealerCard), c.phrase) << c.dealerCard;
    }
}

}  // namespace
}  // namespace twentyone
