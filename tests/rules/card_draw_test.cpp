#include "rules/card_draw.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "console/cp437.h"
#include "console/number_text.h"
#include "memory_devices.h"

namespace twentyone {
namespace {

struct RankCase {
    const char* text;
    const char* cardName;  // nullptr: the number is thrown away
    float cardPoints;
    float cardAce;
};

TEST(CardDrawTest, RankIsCutFromCharactersFiveAndSix) {
    const RankCase cases[] = {
        {" .1207", "7", 7, 0},
        {" .1014", "Ace", 1, 1},
        {" .0312", "Queen", 10, 0},
        {" .5002", "2", 2, 0},
        {" .5009", "9", 9, 0},
        {" .5510", "10", 10, 0},
        {" .9911", "Jack", 10, 0},
        {" .9913", "King", 10, 0},
        {" 1.907349E-06", "7", 7, 0},  // exponent form: third and fourth digits
        // Thrown away: too short, or a piece outside "02" ... "14".
        {" .231", nullptr, 0, 0},
        {" .121", nullptr, 0, 0},
        {" .5", nullptr, 0, 0},
        {" 0", nullptr, 0, 0},
        {" .7055475", nullptr, 0, 0},      // "55"
        {" .12345", nullptr, 0, 0},        // "34"
        {" .3401", nullptr, 0, 0},         // "01", below "02"
        {" .3415", nullptr, 0, 0},         // "15", above "14"
        {" 1.234567E-02", nullptr, 0, 0},  // "34"
        {" 1.21E-05", nullptr, 0, 0},      // "1E": "E" comes after "4"
        {" 1.5E-07", nullptr, 0, 0},       // "E-"
        {" 2341.5", nullptr, 0, 0},        // "1." lies in the range but is no rank
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const CardRank* rank = rankOfText(c.text);
        if (c.cardName == nullptr) {
            EXPECT_EQ(rank, nullptr);
            continue;
        }
        ASSERT_NE(rank, nullptr);
        EXPECT_EQ(rank->cardName, c.cardName);
        EXPECT_EQ(rank->cardPoints, c.cardPoints);
        EXPECT_EQ(rank->cardAce, c.cardAce);
    }
}

struct SuitCase {
    const char* text;
    int glyph;  // 0: the number is thrown away
    float colour;
};

TEST(CardDrawTest, SuitIsCharacterSix) {
    const SuitCase cases[] = {
        {" .9991", 3, 4},                         // ♥ red
        {" .5552", 4, 4},                         // ♦ red
        {" .9993", 5, 0},                         // ♣ black
        {" .12345", 6, 0},                        // ♠ black
        {" .1205", 0, 0},   {" .1200", 0, 0},     // "0", below "1" (not a text the numbers give)
        {" .123", 0, 0},    {" 1.21E-05", 0, 0},  // "E"
        {" 1.2E-05", 0, 0},                       // "-"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const CardSuit* suit = suitOfText(c.text);
        if (c.glyph == 0) {
            EXPECT_EQ(suit, nullptr);
            continue;
        }
        ASSERT_NE(suit, nullptr);
        EXPECT_EQ(static_cast<unsigned char>(suit->suitGlyph), c.glyph);
        EXPECT_EQ(suit->suitColour, c.colour);
    }
}

TEST(CardDrawTest, ARandomNumberInExponentFormGivesItsThirdAndFourthDigits) {
    EXPECT_EQ(numberText(1.9073486328125e-06F), " 1.907349E-06");  // 32 / 2^24
    EXPECT_EQ(rankOfText(numberText(1.9073486328125e-06F))->cardName, "7");
}

struct DrawnCard {
    const char* cardName;
    float cardPoints;
    Text suitGlyph;
    float suitColour;
    std::uint32_t stateAfter;  // shows how many numbers the draw used
};

TEST(CardDrawTest, DrawsFromTheSeededGenerator) {
    RandomState random;
    seedRandom(random, 537);
    const DrawnCard expected[] = {
        {"3", 3, "♠"_cp, 0, 3446547},  // 17 numbers: a rank and then a suit
        {"5", 5, "♦"_cp, 4, 1480992}, {"4", 4, "♣"_cp, 0, 8461574},
        {"3", 3, "♠"_cp, 0, 3429913}, {"3", 3, "♥"_cp, 4, 9934851},
    };
    for (const auto& card : expected) {
        const Card drawn = drawCard(random);
        EXPECT_EQ(drawn.cardName, card.cardName);
        EXPECT_EQ(drawn.cardPoints, card.cardPoints);
        EXPECT_EQ(drawn.cardAce, 0);
        EXPECT_EQ(drawn.suitGlyph, card.suitGlyph);
        EXPECT_EQ(drawn.suitColour, card.suitColour);
        EXPECT_EQ(random.x, card.stateAfter);
    }
}

TEST(CardDrawTest, DrawSuitLeavesTheRankAlone) {
    RandomState random;
    Card card;
    card.cardName = "King";
    card.cardPoints = 10;
    drawSuit(random, card);
    EXPECT_EQ(card.cardName, "King");
    EXPECT_EQ(card.cardPoints, 10);
    EXPECT_EQ(card.suitGlyph.size(), 1U);
}

TEST(CardDrawTest, RanksAndSuitsComeEquallyOften) {
    RandomState random;
    seedRandom(random, 1234);
    constexpr int draws = 26000;
    std::map<std::string, int> ranks;
    std::map<std::string, int> suits;
    int aceMismatches = 0;
    for (int i = 0; i < draws; ++i) {
        const Card card = drawCard(random);
        ++ranks[card.cardName];
        ++suits[card.suitGlyph];
        if ((card.cardAce == 1) != (card.cardName == "Ace")) ++aceMismatches;
    }
    EXPECT_EQ(aceMismatches, 0);
    ASSERT_EQ(ranks.size(), 13U);
    ASSERT_EQ(suits.size(), 4U);
    // About 45 draws is one standard deviation of a rank's count here.
    for (const auto& [name, count] : ranks) EXPECT_NEAR(count, draws / 13, 200) << name;
    for (const auto& [glyph, count] : suits)
        EXPECT_NEAR(count, draws / 4, 350) << "code " << static_cast<int>(glyph[0]);
}

// A card of given points is the ordinary draw with the other points thrown
// away: the four ten-valued ranks and the suits come equally often.
TEST(CardDrawTest, ACardOfGivenPointsHasThemAndItsRanksComeEquallyOften) {
    RandomState random;
    seedRandom(random, 4321);
    constexpr int draws = 8000;
    std::map<std::string, int> tenRanks;
    std::map<std::string, int> suits;
    for (int i = 0; i < draws; ++i) {
        const Card ten = drawCardOfPoints(random, 10);
        ASSERT_EQ(ten.cardPoints, 10);
        ++tenRanks[ten.cardName];
        ++suits[ten.suitGlyph];
    }
    ASSERT_EQ(tenRanks.size(), 4U);
    for (const auto& [name, count] : tenRanks) EXPECT_NEAR(count, draws / 4, 250) << name;
    ASSERT_EQ(suits.size(), 4U);
    for (int points = 1; points <= 9; ++points) {
        const Card card = drawCardOfPoints(random, points);
        EXPECT_EQ(card.cardPoints, points);
        EXPECT_EQ(card.cardAce, points == 1 ? 1 : 0);
        EXPECT_EQ(card.cardName, points == 1 ? "Ace" : std::to_string(points));
    }
}

}  // namespace
}  // namespace twentyone
