// The tests' way of choosing the cards a hand is dealt: a start state of the
// generator for every card, and a clear failure where a card never comes.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "hand_console.h"

namespace twentyone {
namespace {

using testing::firstStatesOfCards;

// A stand-in generator that steps through a cycle of names.
struct CycleOfNames {
    std::vector<std::string> names;
    std::uint32_t x = 0;
    std::string draw() { return names[x++ % names.size()]; }
};

TEST(CardChoice, EachCardGetsTheStateBeforeItsFirstDraw) {
    CycleOfNames cycle{{"2", "3", "4", "5", "6", "7", "8", "9", "10", "Jack", "Queen", "King", "Ace", "2"}};
    const auto states = firstStatesOfCards([&] { return cycle.x; }, [&] { return cycle.draw(); });
    ASSERT_EQ(states.size(), 13U);
    EXPECT_EQ(states.at("2"), 0U);
    EXPECT_EQ(states.at("Ace"), 12U);
    EXPECT_EQ(cycle.x, 13U) << "no draw after the last card found";
}

// A generator that never gives an ace or a king: the search stops after its
// bound and names what is missing, rather than drawing for ever.
TEST(CardChoice, ACardThatNeverComesFailsWithItsNameAfterABoundedSearch) {
    CycleOfNames cycle{{"2", "3", "4", "5", "6", "7", "8", "9", "10", "Jack", "Queen"}};
    try {
        firstStatesOfCards([&] { return cycle.x; }, [&] { return cycle.draw(); }, 500);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "no King, Ace in 500 draws: such a card cannot be chosen");
    }
    EXPECT_EQ(cycle.x, 500U);
}

}  // namespace
}  // namespace twentyone
