#include "screens/card_pictures.h"

#include <gtest/gtest.h>

#include "console/cp437.h"
#include "memory_devices.h"

namespace twentyone {
namespace {

using testing::cellsText;
using testing::TestConsole;

struct CardPicturesTest : ::testing::Test {
    CardPicturesTest() {
        t.console.setColour(3, 1);
        t.console.clearScreen();
    }
    static CardPicture faceUp(int row, int column, const char* name, std::string_view suit, float colour) {
        return faceUpPicture(Card{name, 0, 0, Text(suit), colour}, row, column);
    }
    const Screen& screen() { return t.console.screen(); }

    static constexpr float pauseSeconds = 0.25F;
    TestConsole t;
    TablePictures table;
};

TEST_F(CardPicturesTest, RankTopLeftAndBottomRightSuitInTheMiddle) {
    struct Case {
        const char* name;
        std::string_view suit;
        float colour;
        const char* rows[3];
    };
    const Case cases[] = {
        {"10", "♥"_cp, 4, {"10███", "██♥██", "███10"}},
        {"Ace", "♦"_cp, 4, {"Ace██", "██♦██", "██Ace"}},
        {"Queen", "♠"_cp, 0, {"Queen", "██♠██", "Queen"}},
        {"7", "♣"_cp, 0, {"7████", "██♣██", "████7"}},
    };
    for (const auto& c : cases) {
        drawCardPicture(t.console, table, faceUp(13, 18, c.name, c.suit, c.colour), pauseSeconds);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(cellsText(screen(), 13 + i, 18, 5), c.rows[i]) << c.name;
        EXPECT_EQ(screen().cell(13, 18).attribute, Attribute::of(static_cast<int>(c.colour), 7));
        EXPECT_EQ(screen().cell(14, 20).attribute, Attribute::of(static_cast<int>(c.colour), 7));
        EXPECT_EQ(screen().cell(14, 19).attribute, Attribute::of(7, 7));
        EXPECT_EQ(cellsText(screen(), 13, 17, 1), " ");
        EXPECT_EQ(cellsText(screen(), 13, 23, 1), " ");
    }
}

TEST_F(CardPicturesTest, EachPictureComesAfterThePauseAndTheClick) {
    const double start = t.clock.now;
    drawCardPicture(t.console, table, faceUp(6, 11, "2", "♣"_cp, 0), pauseSeconds);
    drawHoleCard(t.console, table, 6, 18, pauseSeconds);
    ASSERT_EQ(t.speaker.tones.size(), 2U);
    EXPECT_NEAR(t.speaker.tones[0].startSeconds - start, 0.25, 1e-9);
    EXPECT_NEAR(t.speaker.tones[1].startSeconds - start, 0.50, 1e-9);
    for (const auto& tone : t.speaker.tones) {
        EXPECT_EQ(tone.frequencyHz, 100);
        EXPECT_NEAR(tone.durationSeconds, 0.3 / 18.2, 1e-9);
    }
}

TEST_F(CardPicturesTest, TheHoleCardIsBrownOnTheBackgroundBeneath) {
    t.console.setColour(14, 1);
    drawHoleCard(t.console, table, 6, 18, pauseSeconds);
    for (int row = 6; row <= 8; ++row) EXPECT_EQ(cellsText(screen(), row, 18, 5), "▓▓▓▓▓");
    EXPECT_EQ(screen().cell(7, 20).attribute, Attribute::of(6, 1));
}

TEST(CardColumn, TenPlacesAHandTheNewestTakingTheTenth) {
    EXPECT_EQ(cardColumn(0), 11);
    EXPECT_EQ(cardColumn(1), 18);
    EXPECT_EQ(cardColumn(9), 74);
    EXPECT_EQ(cardColumn(10), 74);
    EXPECT_EQ(cardColumn(15), 74);
}

TEST_F(CardPicturesTest, RecordedPicturesComeBackWhereACoverReached) {
    const struct {
        int column;
        const char* name;
    } cards[] = {{11, "2"}, {39, "9"}, {46, "King"}, {74, "5"}, {74, "Ace"}};
    for (const auto& card : cards) {
        drawCardPicture(t.console, table, faceUp(13, card.column, card.name, "♠"_cp, 0), pauseSeconds);
    }
    EXPECT_EQ(table.count, 4);  // the last took the place of the one before
    drawHoleCard(t.console, table, 6, 46, pauseSeconds);
    t.console.setColour(2, 1);
    for (int row = 6; row <= 15; ++row) {
        t.console.locate(row, 40);
        t.console.printText(std::string(40, ' '));
    }
    redrawPicturesFrom(t.console, table, 40);
    EXPECT_EQ(cellsText(screen(), 13, 39, 5), "9████");
    EXPECT_EQ(cellsText(screen(), 13, 46, 5), "King█");
    EXPECT_EQ(cellsText(screen(), 15, 74, 5), "██Ace");
    EXPECT_EQ(cellsText(screen(), 13, 11, 5), "2████");
    EXPECT_EQ(cellsText(screen(), 7, 46, 5), "▓▓▓▓▓") << "the hole card comes back as a back";
}

// The title deals its cards the same way, after the same pause and click,
// and the table's record knows nothing of them.
TEST_F(CardPicturesTest, ACardDealtOutsideTheTableLeavesNoRecord) {
    const double start = t.clock.now;
    dealCardPicture(t.console, faceUp(12, 33, "Ace", "♦"_cp, 4), pauseSeconds);
    EXPECT_EQ(cellsText(screen(), 14, 33, 5), "██Ace");
    ASSERT_EQ(t.speaker.tones.size(), 1U);
    EXPECT_NEAR(t.speaker.tones[0].startSeconds - start, 0.25, 1e-9);
    EXPECT_EQ(table.count, 0);
}

}  // namespace
}  // namespace twentyone
