// Whole hands on the in-memory console: chosen cards, scripted keys and the
// virtual clock.
#include "session/play_hand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_records.h"
#include "hand_console.h"
#include "pc_keys.h"
#include "trimmed.h"

namespace twentyone {
namespace {

using testing::cellsText;
using testing::HandConsole;
using testing::rowText;
using testing::strayCell;
using testing::trimmed;

using namespace testing::keys;

constexpr int blinkingBrightWhite = 15;

testing::GameRecords ordinaryPlay() {
    testing::GameRecords game;
    game.run.pauseSeconds = 0.25F;
    game.session.score.bankroll = 100;
    return game;
}

// Each key comes long after the one before, so that every key is taken by a
// wait of its own and the settlement finds none typed ahead.
void typeAtKeyWaits(HandConsole& t, const std::vector<Text>& keys) {
    double at = t.clock.now;
    for (const Text& key : keys) t.terminal.type(key, at += 1000);
}

std::string line(const Screen& screen, int row, int column, int count) {
    return trimmed(cellsText(screen, row, column, count));
}

// Two cells look alike: the same glyph on the same ground, in the same
// colour unless the glyph is a blank, which shows no colour of its own.
bool lookAlike(const Cell& a, const Cell& b) {
    const Attribute x = a.attribute;
    const Attribute y = b.attribute;
    const bool blank = a.code == ' ';
    return a.code == b.code && x.background() == y.background() && x.blinks() == y.blinks() &&
           (blank || x.foreground() == y.foreground());
}

TEST(PlayHand, NaturalStandsAtOnceAndWinsOneAndAHalf) {
    HandConsole t;
    testing::GameRecords game = ordinaryPlay();
    t.terminal.deal(game.run.random);
    t.terminal.chooseCards({"10", "Ace", "King", "5"});
    typeAtKeyWaits(t, {"q"});

    EXPECT_EQ(testing::playFreshHand(t.console, game), AfterHand::toMainMenu);
    const Screen& screen = t.console.screen();
    EXPECT_EQ(t.terminal.keyWaitScreens.size(), 1U) << "only the Play or Quit question waits";
    EXPECT_EQ(game.hand.dealer.cardCount, 2) << "the dealer stops at 15 against the natural";
    EXPECT_EQ(line(screen, 10, 11, 60), "Dealer Does Not Have 21");
    EXPECT_EQ(line(screen, 17, 11, 60), "*** Player Has a Natural BlackJack ***");
    EXPECT_EQ(game.session.score.bankroll, 101.5F);
    EXPECT_EQ(game.session.score.playerWins, 1);
    EXPECT_EQ(game.session.score.blackjacks, 1);
}

TEST(PlayHand, BustDealsTheDealerNoFurtherCard) {
    HandConsole t;
    testing::GameRecords game = ordinaryPlay();
    t.terminal.deal(game.run.random);
    t.terminal.chooseCards({"10", "10", "6", "8"});
    typeAtKeyWaits(t, {"h", "p"});

    EXPECT_EQ(testing::playFreshHand(t.console, game), AfterHand::nextHand);
    const Screen& screen = t.console.screen();
    EXPECT_EQ(t.terminal.cardsDrawn(), 4);
    EXPECT_EQ(game.hand.dealer.cardCount, 1);
    EXPECT_EQ(cellsText(screen, 6, 18, 5), "▓▓▓▓▓") << "the hole card stays face down";
    EXPECT_EQ(line(screen, 10, 11, 60), "Dealer Stands with 10");
    EXPECT_EQ(line(screen, 17, 11, 60), "*****  Player  BUSTED with 24  *****");
    EXPECT_EQ(game.session.score.bankroll, 99);
    EXPECT_EQ(game.session.score.dealerWins, 1);
}

// A hard 13 against a 5 should stand; the player hits and is warned.
TEST(PlayHand, WarningAnsweredYesStandsAndAnsweredNoHits) {
    struct Case {
        Text answer;
        std::vector<std::string> cards;
        std::vector<Text> keysAfter;
        int playerCards;
    };
    const Case cases[] = {
        {"y", {"5", "10", "3", "10", "10"}, {"q"}, 2},
        {"n", {"5", "10", "3", "2", "10", "10"}, {"s", "q"}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        HandConsole t;
        testing::GameRecords game = ordinaryPlay();
        t.terminal.deal(game.run.random);
        t.terminal.chooseCards(c.cards);
        std::vector<Text> keys{"h", c.answer};
        keys.insert(keys.end(), c.keysAfter.begin(), c.keysAfter.end());
        typeAtKeyWaits(t, keys);

        EXPECT_EQ(testing::playFreshHand(t.console, game), AfterHand::toMainMenu);
        ASSERT_GE(t.terminal.keyWaitScreens.size(), 2U);
        const Screen& warning = t.terminal.keyWaitScreens[1];
        EXPECT_EQ(line(warning, 20, 9, 64),
                  "WARNING!!  You may want to STAND and give the dealer a chance to");
        EXPECT_EQ(game.hand.player.cardCount, c.playerCards);
        EXPECT_EQ(t.terminal.cardsDrawn(), static_cast<int>(c.cards.size()));
        EXPECT_EQ(line(t.console.screen(), 10, 11, 60), "*****  DEALER  BUSTED with 25  *****");
        EXPECT_EQ(game.session.score.playerWins, 1);
    }
}

// A hard 17 against a 6: the chart, a key to close it, the reveal, and Enter
// takes the revealed choice without a warning.
TEST(PlayHand, ChartThenRevealThenEnterTakesTheCorrectChoice) {
    HandConsole t;
    testing::GameRecords game = ordinaryPlay();
    t.terminal.deal(game.run.random);
    t.terminal.chooseCards({"6", "10", "7", "10", "King"});
    typeAtKeyWaits(t, {f1, "x", f3, enter, "q"});

    EXPECT_EQ(testing::playFreshHand(t.console, game), AfterHand::toMainMenu);
    const auto& screens = t.terminal.keyWaitScreens;
    ASSERT_EQ(screens.size(), 5U);
    EXPECT_EQ(cellsText(screens[1], 3, 40, 39), " ║Your ║    Dealer's Face-Up Card    ║ ");
    EXPECT_EQ(cellsText(screens[2], 3, 40, 39), cellsText(screens[0], 3, 40, 39)) << "the chart is gone";
    const Cell revealed = screens[3].cell(21, 28);
    EXPECT_EQ(revealed.code, 'S');
    EXPECT_TRUE(revealed.attribute.blinks());
    EXPECT_EQ(revealed.attribute.foreground(), blinkingBrightWhite);
    EXPECT_FALSE(screens[0].cell(21, 28).attribute.blinks());
    EXPECT_EQ(line(screens[4], 17, 11, 60), "Player Stands with 17") << "no warning, no card after Enter";
    EXPECT_EQ(game.hand.player.cardCount, 2);
    EXPECT_EQ(game.session.score.playerWins, 1);
}

// The fifth card reaches column 40, where the chart begins: after the chart
// the table must look exactly as before it, cell for cell.
TEST(PlayHand, ChartOverAFiveCardHandGivesTheWholeTableBack) {
    HandConsole t;
    testing::GameRecords game = ordinaryPlay();
    t.terminal.deal(game.run.random);
    t.terminal.chooseCards({"10", "2", "2", "2", "2", "3", "King", "7"});
    typeAtKeyWaits(t, {"h", "h", "h", f1, "x", "h", "s", "q"});

    EXPECT_EQ(testing::playFreshHand(t.console, game), AfterHand::toMainMenu);
    const auto& screens = t.terminal.keyWaitScreens;
    ASSERT_EQ(screens.size(), 8U);
    const Screen& before = screens[3];
    const Screen& after = screens[5];
    EXPECT_EQ(cellsText(before, 13, 39, 5), "3████");
    EXPECT_NE(rowText(screens[4], 13), rowText(before, 13)) << "the chart covers the fifth card";
    for (int row = 1; row <= screenRows; ++row) {
        for (int column = 1; column <= screenColumns; ++column) {
            EXPECT_TRUE(lookAlike(after.cell(row, column), before.cell(row, column)))
                << "row " << row << ", column " << column << ": " << rowText(after, row);
        }
    }
    EXPECT_EQ(game.hand.player.cardCount, 6);
    EXPECT_EQ(game.session.score.playerWins, 1);
}

// Eleven aces and a king: twelve cards without going over. The newest
// picture takes the tenth place and the totals count every card.
TEST(PlayHand, TwelveCardHandStaysOnTheScreen) {
    HandConsole t;
    testing::GameRecords game = ordinaryPlay();
    t.terminal.deal(game.run.random);
    game.run.switches.warningOn = false;
    std::vector<std::string> cards{"10"};
    cards.insert(cards.end(), 11, "Ace");
    cards.push_back("King");
    cards.push_back("7");
    t.terminal.chooseCards(cards);
    std::vector<Text> keys(10, "h");
    keys.push_back("s");
    keys.push_back("q");
    typeAtKeyWaits(t, keys);
    std::string stray;
    t.terminal.onShow = [&](const Screen& screen) {
        if (stray.empty()) stray = strayCell(screen);
        const bool cursorInRange = screen.cursorRow() >= 1 && screen.cursorRow() <= screenRows &&
                                   screen.cursorColumn() >= 1 && screen.cursorColumn() <= screenColumns + 1;
        if (stray.empty() && !cursorInRange) stray = "the cursor";
    };

    EXPECT_EQ(testing::playFreshHand(t.console, game), AfterHand::toMainMenu);
    EXPECT_EQ(stray, "");
    EXPECT_EQ(game.hand.player.cardCount, 12);
    EXPECT_EQ(game.hand.player.hardTotal, 21);
    const auto& screens = t.terminal.keyWaitScreens;
    ASSERT_EQ(screens.size(), 12U);
    const Screen& lastDecision = screens[10];
    EXPECT_EQ(line(lastDecision, 17, 11, 60), "Player is showing a Hard 21");
    EXPECT_EQ(cellsText(lastDecision, 13, 74, 5), "King█");
    EXPECT_EQ(cellsText(lastDecision, 15, 74, 5), "█King");
    EXPECT_EQ(cellsText(screens[9], 13, 74, 5), "Ace██") << "the eleventh card, in the same place";
    EXPECT_EQ(cellsText(lastDecision, 13, 67, 5), "Ace██");
    EXPECT_EQ(line(t.console.screen(), 17, 11, 60), "Player Stands with 21");
    EXPECT_EQ(game.session.score.playerWins, 1);
}

// An Esc typed during a hand of the automatic mode is taken by that hand's
// settlement; the next hand is dealt and played, and its settlement ends the
// session before anything of it is paid.
TEST(PlayHand, EscInTheAutomaticModeEndsTheSessionAtTheFollowingSettlement) {
    HandConsole t({"A"});
    testing::GameRecords game = ordinaryPlay();
    t.terminal.deal(game.run.random);
    game.run.mode = Mode::automatic;
    game.run.pauseSeconds = 0.1F;                           // as the start-up sets it for the automatic mode
    t.terminal.chooseCards({"10", "10", "9", "8",           // 19 against 18
                            "10", "5", "6", "King", "7"});  // 21 against 17
    t.terminal.type(esc, t.clock.now + 0.3);

    EXPECT_EQ(testing::playFreshHand(t.console, game), AfterHand::nextHand);
    EXPECT_TRUE(game.session.escapePending());
    EXPECT_EQ(game.session.score.playerWins, 1);
    EXPECT_EQ(testing::playFreshHand(t.console, game), AfterHand::toSummary);
    EXPECT_EQ(t.terminal.cardsDrawn(), 9);
    EXPECT_EQ(game.hand.player.hardTotal, 21);
    EXPECT_EQ(game.hand.dealer.hardTotal, 17);
    EXPECT_EQ(line(t.console.screen(), 17, 11, 60), "Player is showing a Hard 21") << "not settled";
    EXPECT_EQ(game.session.score.playerWins, 1);
    EXPECT_EQ(game.session.score.bankroll, 101);
    EXPECT_TRUE(t.terminal.keyWaitScreens.empty()) << "the automatic mode waits for no key";
}

}  // namespace
}  // namespace twentyone
