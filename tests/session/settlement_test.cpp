#include "session/settlement.h"

#include <gtest/gtest.h>

#include <vector>

#include "game_records.h"
#include "memory_devices.h"
#include "pc_keys.h"
#include "tone_frequencies.h"

namespace twentyone {
namespace {

using testing::cellsText;
using testing::rowText;
using testing::TestConsole;
using testing::toneFrequencies;

using namespace testing::keys;

struct SettlementTest : ::testing::Test {
    SettlementTest() {
        t.console.setColour(3, 1);
        t.console.clearScreen();
        game.session.score.bankroll = 100;
    }
    const Screen& screen() { return t.console.screen(); }

    TestConsole t;
    testing::GameRecords game;
};

// The hands as the turns leave them: hard, soft, aces, cards, bust total.
TEST_F(SettlementTest, ResultLinesMoneyCountersAndTones) {
    struct Case {
        const char* what;
        Hand dealer, player;
        bool playerNatural;
        const char* dealerLine;
        const char* playerLine;
        const char* outcome;  // row 21 from column 46
        float bankroll, dealerWins, playerWins;
        std::vector<int> tones;  // after the key of the question
    };
    const Case cases[] = {
        {"player busts against a 10",
         {10, 10, 0, 1, 0},
         {0, 24, 0, 3, 24},
         false,
         "Dealer Stands with 10                        ",
         "*****  Player  BUSTED with 24  *****          ",
         "    Player  Loses.    ",
         99,
         1,
         0,
         {200, 400, 100}},
        {"player busts against an ace",
         {1, 1, 1, 1, 0},
         {0, 22, 0, 3, 22},
         false,
         "Dealer Stands with 1 ",
         "*****  Player  BUSTED with 22  *****",
         "    Player  Loses.",
         99,
         1,
         0,
         {200, 400, 100}},
        {"dealer busts with 25",
         {0, 25, 0, 3, 25},
         {12, 12, 0, 2, 0},
         false,
         "*****  DEALER  BUSTED with 25  *****",
         "Player Stands with 12 ",
         "   Player  WINS !!!",
         101,
         0,
         1,
         {700, 900, 800}},
        {"natural against a dealer stopped at 15",
         {15, 15, 0, 2, 0},
         {11, 21, 1, 2, 0},
         true,
         "Dealer Does Not Have 21              ",
         "*** Player Has a Natural BlackJack ***",
         "   Player  WINS !!!",
         101.5,
         0,
         1,
         {700, 900, 800}},
        {"two naturals tie",
         {11, 21, 1, 2, 0},
         {11, 21, 1, 2, 0},
         true,
         "*** Dealer Has a Natural BlackJack ***",
         "*** Player Has a Natural BlackJack ***",
         "Player and Dealer Tie.",
         100,
         0,
         0,
         {}},
        {"dealer natural against 20",
         {11, 21, 1, 2, 0},
         {20, 20, 0, 2, 0},
         false,
         "*** Dealer Has a Natural BlackJack ***",
         "Player Stands with 20 ",
         "    Player  Loses.",
         99,
         1,
         0,
         {200, 400, 100}},
        {"dealer natural against 21 of three cards",
         {11, 21, 1, 2, 0},
         {11, 21, 1, 3, 0},
         false,
         "*** Dealer Has a Natural BlackJack ***",
         "Player Stands with 21 ",
         "Player and Dealer Tie.",
         100,
         0,
         0,
         {}},
        {"soft 30 counts hard",
         {18, 18, 0, 3, 0},
         {20, 30, 1, 3, 0},
         false,
         "Dealer Stands with 18 ",
         "Player Stands with 20 ",
         "   Player  WINS !!!",
         101,
         0,
         1,
         {700, 900, 800}},
        {"soft 18 counts soft",
         {17, 17, 0, 2, 0},
         {8, 18, 1, 2, 0},
         false,
         "Dealer Stands with 17 ",
         "Player Stands with 18 ",
         "   Player  WINS !!!",
         101,
         0,
         1,
         {700, 900, 800}},
        {"18 against 18",
         {8, 18, 1, 2, 0},
         {18, 18, 0, 2, 0},
         false,
         "Dealer Stands with 18 ",
         "Player Stands with 18 ",
         "Player and Dealer Tie.",
         100,
         0,
         0,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestConsole fresh;
        testing::GameRecords hand;
        hand.session.score.bankroll = 100;
        hand.hand.dealer = c.dealer;
        hand.hand.player = c.player;
        hand.hand.playerNatural = c.playerNatural;
        fresh.terminal.type("p", fresh.clock.now + 1);  // typed at the question
        EXPECT_EQ(settleHand(fresh.console, hand.hand, hand.run.mode, hand.session, hand.run.handsPlayed),
                  AfterHand::nextHand);
        const Screen& s = fresh.console.screen();
        const std::string dealerLine(c.dealerLine);
        const std::string playerLine(c.playerLine);
        const std::string outcome(c.outcome);
        EXPECT_EQ(cellsText(s, 10, 11, static_cast<int>(dealerLine.size())), dealerLine);
        EXPECT_EQ(cellsText(s, 17, 11, static_cast<int>(playerLine.size())), playerLine);
        EXPECT_EQ(cellsText(s, 21, 46, static_cast<int>(outcome.size())), outcome);
        EXPECT_EQ(s.cell(10, 11).attribute, Attribute::of(14, 1));
        EXPECT_EQ(s.cell(21, 50).attribute, Attribute::of(15, 4));
        EXPECT_EQ(hand.session.score.bankroll, c.bankroll);
        EXPECT_EQ(hand.session.score.dealerWins, c.dealerWins);
        EXPECT_EQ(hand.session.score.playerWins, c.playerWins);
        std::vector<int> expected = c.tones;
        expected.push_back(800);  // the accept tone of the question's P
        EXPECT_EQ(toneFrequencies(fresh.speaker), expected);
    }
}

// Every note of the four tunes with its length, each note starting where
// the one before it ends, also when the waits between them wake late.
TEST(SettlementTunes, EachTuneSoundsItsNotesWithTheirLengthsOneAfterTheOther) {
    struct Note {
        int frequencyHz;
        double ticks;
    };
    struct Case {
        const char* what;
        Mode mode;
        Hand dealer;
        std::vector<Note> tune;
    };
    const Hand player18{18, 18, 0, 2, 0};
    const Case cases[] = {
        {"win", Mode::ordinary, {17, 17, 0, 2, 0}, {{700, 2}, {900, 2}, {800, 5}}},
        {"loss", Mode::ordinary, {19, 19, 0, 2, 0}, {{200, 2}, {400, 2}, {100, 5}}},
        {"automatic win", Mode::automatic, {17, 17, 0, 2, 0}, {{900, 1}}},
        {"automatic loss", Mode::automatic, {19, 19, 0, 2, 0}, {{200, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestConsole t;
        t.clock.oversleepSeconds = 0.002;
        testing::GameRecords hand;
        hand.run.mode = c.mode;
        hand.session.score.bankroll = 100;
        hand.hand.dealer = c.dealer;
        hand.hand.player = player18;
        t.terminal.type("p", t.clock.now + 1);  // the question's answer, when it is asked
        settleHand(t.console, hand.hand, hand.run.mode, hand.session, hand.run.handsPlayed);
        std::vector<Note> expected = c.tune;
        if (hand.run.mode == Mode::ordinary) expected.push_back({800, 0.3});  // the accept tone of the P
        ASSERT_EQ(t.speaker.tones.size(), expected.size());
        for (std::size_t k = 0; k < expected.size(); ++k) {
            const auto& tone = t.speaker.tones[k];
            EXPECT_EQ(tone.frequencyHz, expected[k].frequencyHz) << "note " << k;
            EXPECT_NEAR(tone.durationSeconds, expected[k].ticks / 18.2, 1e-7) << "note " << k;
            if (k > 0 && k < c.tune.size()) {
                const auto& before = t.speaker.tones[k - 1];
                EXPECT_EQ(tone.startSeconds, before.startSeconds + before.durationSeconds) << "note " << k;
            }
        }
    }
}

TEST_F(SettlementTest, TheHintsGoTheDividerStaysTheScoreboardIsRedrawn) {
    t.console.setColour(3, 4);
    t.console.locate(20, 39);
    t.console.printText("│  F1= View Chart for Hard Totals");
    game.hand.dealer = {17, 17, 0, 2, 0};
    game.hand.player = {18, 18, 0, 2, 0};
    t.terminal.type("\r", t.clock.now + 1);
    settleHand(t.console, game.hand, game.run.mode, game.session, game.run.handsPlayed);
    EXPECT_EQ(cellsText(screen(), 20, 40, 33), std::string(33, ' '));
    EXPECT_EQ(screen().cell(20, 40).attribute, Attribute::of(15, 4));
    EXPECT_EQ(cellsText(screen(), 25, 1, 80),
              "  Dealer Wins= 0      Player Wins= 1      Bankroll= $101.00     BlackJacks= 0   ");
}

TEST_F(SettlementTest, TheAutomaticModeSoundsShortTunesAndAsksNothing) {
    game.run.mode = Mode::automatic;
    game.hand.dealer = {17, 17, 0, 2, 0};
    game.hand.player = {18, 18, 0, 2, 0};
    EXPECT_EQ(settleHand(t.console, game.hand, game.run.mode, game.session, game.run.handsPlayed),
              AfterHand::nextHand);
    game.hand.dealer = {19, 19, 0, 2, 0};
    EXPECT_EQ(settleHand(t.console, game.hand, game.run.mode, game.session, game.run.handsPlayed),
              AfterHand::nextHand);
    EXPECT_EQ(toneFrequencies(t.speaker), (std::vector<int>{900, 200}));
    EXPECT_NEAR(t.speaker.tones[0].durationSeconds, 1 / 18.2, 1e-9);
    // The boxes are drawn all the same, the P blinking.
    EXPECT_EQ(cellsText(screen(), 21, 11, 24), "║ Play  ║      ║ Quit  ║");
    EXPECT_TRUE(screen().cell(21, 13).attribute.blinks());
}

TEST_F(SettlementTest, PlayOrQuitTakesPQAndEnterAndAsksAgainOnAnyOtherKey) {
    struct Case {
        std::vector<Text> keys;
        AfterHand answer;
        int rejectTones;
    };
    const Case cases[] = {
        {{"p"}, AfterHand::nextHand, 0},
        {{"\r"}, AfterHand::nextHand, 0},
        {{"q"}, AfterHand::toMainMenu, 0},
        {{"x", esc, Text{'\0', ';'}, "Q"}, AfterHand::toMainMenu, 3},
    };
    for (const auto& c : cases) {
        TestConsole fresh;
        for (const auto& key : c.keys) fresh.terminal.type(key);
        EXPECT_EQ(askPlayOrQuit(fresh.console, Mode::ordinary), c.answer);
        int rejects = 0;
        for (const auto& tone : fresh.speaker.tones) rejects += tone.frequencyHz == 200 ? 1 : 0;
        EXPECT_EQ(rejects, c.rejectTones);
    }
}

TEST_F(SettlementTest, AnEscTakenAtOneSettlementEndsTheSessionAtTheNext) {
    game.hand.dealer = {17, 17, 0, 2, 0};
    game.hand.player = {18, 18, 0, 2, 0};
    t.terminal.type(esc);  // typed during the hand, waiting when it is settled
    t.terminal.type("p", t.clock.now + 1);
    EXPECT_EQ(settleHand(t.console, game.hand, game.run.mode, game.session, game.run.handsPlayed),
              AfterHand::nextHand);
    EXPECT_EQ(game.session.score.playerWins, 1);
    EXPECT_TRUE(game.session.escapePending());
    game.hand.dealer = {17, 17, 0, 2, 0};
    game.hand.player = {20, 20, 0, 2, 0};
    const std::string scoreboard = rowText(screen(), 25);
    EXPECT_EQ(settleHand(t.console, game.hand, game.run.mode, game.session, game.run.handsPlayed),
              AfterHand::toSummary);
    EXPECT_EQ(game.session.score.playerWins, 1);  // nothing of this hand is counted or shown
    EXPECT_EQ(game.run.handsPlayed, 1);
    EXPECT_EQ(rowText(screen(), 25), scoreboard);
}

}  // namespace
}  // namespace twentyone
