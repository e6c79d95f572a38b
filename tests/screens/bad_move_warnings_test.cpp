#include "screens/bad_move_warnings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_records.h"
#include "rules/bad_move.h"
#include "trainer_test_support.h"

namespace twentyone {
namespace {

using testing::cellsText;
using testing::correctChoiceOf;
using testing::dealerShowing;
using testing::handOf;
using testing::TestConsole;
using testing::toneFrequencies;
using testing::visibleDifferences;

const std::string hitToStand = "Would you like to change your choice from HIT to STAND (Y/n)?   ";
const std::string standToHit = "Would you like to change your choice from STAND to HIT (Y/n)?   ";

// The player's decision on the table, made by the key given.
struct BadMoveWarningsTest : ::testing::Test {
    void decide(Hand player, float dealerCard, const Text& key) {
        game.hand.player = player;
        game.hand.dealer = dealerShowing(dealerCard);
        testing::drawTableScreen(t.console, game);
        t.terminal.type(key);
    }
    // Runs the decision up to the question, which waits for its answer.
    void decideUpToTheQuestion(Hand player, float dealerCard, const Text& key) {
        decide(player, dealerCard, key);
        EXPECT_THROW(choose(), testing::ScriptEnded);
    }
    Choice choose() { return testing::decide(t.console, game); }
    const Screen& screen() const { return t.console.screen(); }
    Attribute at(int row, int column) const { return screen().cell(row, column).attribute; }

    TestConsole t;
    testing::GameRecords game;
};

TEST_F(BadMoveWarningsTest, EachWrongChoiceShowsItsWarningAndQuestion) {
    struct Case {
        const char* name;
        Hand player;
        float dealerCard;
        Text key;
        int number;
        std::string firstLine;  // columns 9 to 72
        std::string secondLine;
    };
    const std::string w1 = "BUST.  Statistically speaking, this would be a better move.     ";
    const std::string w2 = "you cannot increase your current score without busting.         ";
    const std::string w3 = "that you will BUST if you take a HIT.                           ";
    const std::string w4 = "that you cannot increase your score without busting.            ";
    const std::string w5 = "you may want to risk a HIT for a higher soft or hard total.     ";
    const std::string w6 = "closer to 21 without the risk of busting.                       ";
    const std::string w7 = "He probably will not BUST. You should risk a HIT.               ";
    const std::vector<Case> cases = {
        {"hard 13 against a 5", handOf({10, 3}), 5, "H", 1,
         "WARNING!!  You may want to STAND and give the dealer a chance to", w1},
        {"hard 12 with two aces against a 6", handOf({1, 1, 10}), 6, "H", 1,
         "WARNING!!  You may want to STAND and give the dealer a chance to", w1},
        {"soft 19", handOf({1, 8}), 5, "H", 2,
         "WARNING!!  Even though you have a soft hand.  The odds are that ", w2},
        {"soft 18 against a 2", handOf({1, 7}), 2, "h", 2,
         "WARNING!!  Even though you have a soft hand.  The odds are that ", w2},
        {"hard 19", handOf({10, 9}), 5, "H", 3,
         "WARNING!!  You may want to STAND. There is a high probablility  ", w3},
        {"hard 19 with an ace", handOf({1, 8, 10}), 1, "H", 3,
         "WARNING!!  You may want to STAND. There is a high probablility  ", w3},
        {"soft 21 of three cards", handOf({1, 5, 5}), 10, "H", 4,
         "WARNING!!  You may want to STAND.  There is a 100% probability  ", w4},
        {"hard 21", handOf({10, 5, 6}), 7, "H", 4,
         "WARNING!!  You may want to STAND.  There is a 100% probability  ", w4},
        {"soft 18 against a 9", handOf({1, 7}), 9, "S", 5,
         "WARNING!!  18 is a decent total but with the Dealer showing 9   ", w5},
        {"soft 18 against a 10", handOf({1, 7}), 10, "s", 5,
         "WARNING!!  18 is a decent total but with the Dealer showing 10  ", w5},
        {"soft 17", handOf({1, 6}), 6, "S", 6,
         "WARNING!!  You may want to take a HIT. You have a chance to get ", w6},
        {"two aces", handOf({1, 1}), 4, "S", 6,
         "WARNING!!  You may want to take a HIT. You have a chance to get ", w6},
        {"hard 15 against a 10", handOf({10, 5}), 10, "S", 7,
         "WARNING!!  The dealer is in a good position with a total of 10. ", w7},
        {"hard 15 against an ace", handOf({10, 5}), 1, "S", 7,
         "WARNING!!  The dealer is in a good position with a soft Ace.    ", w7},
        {"hard 12 against a 2", handOf({10, 2}), 2, "S", 7,
         "WARNING!!  The dealer is in a good position with a total of 2.  ", w7},
        {"hard 16 with an ace against a 7", handOf({1, 5, 10}), 7, "S", 7,
         "WARNING!!  The dealer is in a good position with a total of 7.  ", w7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game = testing::GameRecords{};
        t.speaker.beeps = 0;
        decideUpToTheQuestion(c.player, c.dealerCard, c.key);
        const Choice correctChoice = correctChoiceOf(game.hand);
        EXPECT_EQ(badMoveWarningNumber(game.hand.player, correctChoice), c.number);
        EXPECT_EQ(t.speaker.beeps, 1);
        EXPECT_EQ(cellsText(screen(), 20, 9, 64), c.firstLine);
        EXPECT_EQ(cellsText(screen(), 21, 9, 64), c.secondLine);
        // The blinking mark stands one blank after the question mark.
        const std::string& question = c.number <= 4 ? hitToStand : standToHit;
        EXPECT_EQ(cellsText(screen(), 22, 9, 64), question.substr(0, 62) + "▓ ");
        EXPECT_EQ(correctChoice, c.number <= 4 ? Choice::stand : Choice::hit);
    }
}

TEST_F(BadMoveWarningsTest, AWarningIsYellowOnRedWithABlinkingMark) {
    decideUpToTheQuestion(handOf({10, 3}), 5, "H");
    for (int row = 20; row <= 22; ++row) {
        for (int column = 9; column <= 70; ++column) {
            ASSERT_EQ(at(row, column), Attribute::of(14, 4)) << row << "," << column;
        }
    }
    EXPECT_EQ(at(22, 71), Attribute::of(30, 4));
    EXPECT_TRUE(at(22, 71).blinks());
    EXPECT_EQ(at(22, 72), Attribute::of(14, 4));
    // The message box frame stays as it was.
    EXPECT_EQ(cellsText(screen(), 21, 7, 1), "║");
    EXPECT_EQ(cellsText(screen(), 21, 74, 1), "║");
}

TEST_F(BadMoveWarningsTest, TheAnswerDecidesTheChoice) {
    struct Case {
        const char* name;
        Hand player;
        float dealerCard;
        Text choiceKey;
        std::vector<Text> answer;
        Choice choice;
    };
    const std::vector<Case> cases = {
        {"Y", handOf({10, 3}), 5, "H", {"Y"}, Choice::stand},
        {"lower-case y", handOf({10, 3}), 5, "H", {"y"}, Choice::stand},
        {"Enter", handOf({10, 3}), 5, "H", {"\r"}, Choice::stand},
        {"N", handOf({10, 3}), 5, "H", {"N"}, Choice::hit},
        {"lower-case n", handOf({10, 3}), 5, "H", {"n"}, Choice::hit},
        {"a refused key, then N", handOf({10, 3}), 5, "H", {"x", "N"}, Choice::hit},
        {"refused keys, then Y", handOf({10, 3}), 5, "H", {"q", Text{'\0', ';'}, "Y"}, Choice::stand},
        {"stand to hit, Y", handOf({1, 7}), 9, "S", {"Y"}, Choice::hit},
        {"stand to hit, N", handOf({1, 7}), 9, "S", {"N"}, Choice::stand},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game = testing::GameRecords{};
        t.speaker.tones.clear();
        t.speaker.beeps = 0;
        decide(c.player, c.dealerCard, c.choiceKey);
        for (const Text& key : c.answer) t.terminal.type(key);
        EXPECT_EQ(choose(), c.choice);
        EXPECT_EQ(t.speaker.beeps, 1);
        std::vector<int> tones(c.answer.size() + 1, 200);
        tones.front() = 800;
        tones.back() = 800;
        EXPECT_EQ(toneFrequencies(t.speaker), tones);
    }
}

TEST_F(BadMoveWarningsTest, AfterTheAnswerOnlyTheDividersStay) {
    decide(handOf({10, 5}), 10, "S");
    t.terminal.type("N");
    choose();
    const std::string cleared = std::string(31, ' ') + "│" + std::string(33, ' ');
    for (int row = 20; row <= 22; ++row) {
        EXPECT_EQ(cellsText(screen(), row, 8, 65), cleared) << row;
        EXPECT_EQ(at(row, 39), Attribute::of(3, 4));
        EXPECT_EQ(at(row, 8).background(), 4);
        EXPECT_EQ(at(row, 72).background(), 4);
        EXPECT_EQ(cellsText(screen(), row, 73, 2), " ║");
    }
    EXPECT_EQ(screen().foreground(), 3);
    EXPECT_EQ(screen().background(), 4);
}

TEST_F(BadMoveWarningsTest, WithWarningsOffNothingShowsAndTheChoiceStands) {
    game.run.switches.warningOn = false;
    decide(handOf({10, 3}), 5, "H");
    EXPECT_EQ(choose(), Choice::hit);
    const Screen withWarningsOff = screen();
    EXPECT_EQ(t.speaker.beeps, 0);
    // Asked directly, the warning gives back the player's choice unchanged.
    EXPECT_EQ(warnBadMove(t.console, false, game.hand.player, 5, Choice::stand), WarningResult::notShown);
    EXPECT_EQ(visibleDifferences(withWarningsOff, screen()), "");
    EXPECT_EQ(t.speaker.beeps, 0);

    // The same as the right choice would have left.
    testing::GameRecords right;
    TestConsole other;
    right.hand.player = handOf({10, 3});
    right.hand.dealer = dealerShowing(5);
    testing::drawTableScreen(other.console, right);
    other.terminal.type("S");
    testing::decide(other.console, right);
    EXPECT_EQ(visibleDifferences(withWarningsOff, other.console.screen()), "");
}

}  // namespace
}  // namespace twentyone
