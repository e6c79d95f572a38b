#include "console/random.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace twentyone {
namespace {

TEST(RandomTest, SeedingWithTheClockValueGivesTheKnownNumbers) {
    RandomState random;
    seedRandom(random, 537);
    EXPECT_EQ(random.x, 8945664U);  // hexadecimal 888000
    EXPECT_EQ(static_cast<double>(randomUnit(random)), 0.1645318865776062);
    EXPECT_EQ(static_cast<double>(randomUnit(random)), 0.1564708948135376);
    EXPECT_EQ(static_cast<double>(randomUnit(random)), 0.7103779911994934);
}

TEST(RandomTest, WithoutSeedingEveryRunGivesTheSameNumbers) {
    RandomState first;
    RandomState second;
    EXPECT_EQ(first.x, 327680U);
    EXPECT_EQ(static_cast<double>(randomUnit(first)), 11837123.0 / 16777216.0);
    randomUnit(second);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(randomUnit(first), randomUnit(second));
}

TEST(RandomTest, SeedingKeepsTheLowEightBits) {
    RandomState random{0x1234AB};
    seedRandom(random, 537);
    EXPECT_EQ(random.x, 0x8880ABU);
}

// Every card rests on this: the state comes back to where it started only
// after all 2^24 states, so over one period every number from 0 up to
// 1 - 2^-24 comes exactly once.
TEST(RandomTest, RunsThroughEveryStateBeforeRepeating) {
    RandomState random;
    const std::uint32_t start = random.x;
    std::uint32_t steps = 0;
    do {
        randomUnit(random);
        ++steps;
    } while (random.x != start && steps <= (1U << 24));
    EXPECT_EQ(steps, 1U << 24);
}

TEST(RandomTest, TheNumberIsTheNewStateOverTwoToTheTwentyFour) {
    RandomState random;
    for (int i = 0; i < 1000; ++i) {
        const float value = randomUnit(random);
        ASSERT_LT(random.x, 1U << 24);
        ASSERT_EQ(static_cast<double>(value), random.x / 16777216.0);
    }
}

}  // namespace
}  // namespace twentyone
