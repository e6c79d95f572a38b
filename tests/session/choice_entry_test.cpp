#include "session/choice_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_records.h"
#include "pc_keys.h"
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

using namespace testing::keys;

constexpr int accept = 800;
constexpr int reject = 200;

// A hand on the table before the player's decision.
struct ChoiceEntryTest : ::testing::Test {
    void setUp(Hand player, float dealerCard, bool helpOn = false) {
        game.run.switches.helpOn = helpOn;
        game.hand.player = player;
        game.hand.dealer = dealerShowing(dealerCard);
        testing::drawTableScreen(t.console, game);
    }
    Choice choose() { return testing::decide(t.console, game); }
    void type(const std::vector<Text>& keys) {
        for (const Text& key : keys) t.terminal.type(key);
    }
    const Screen& screen() const { return t.console.screen(); }
    Attribute at(int row, int column) const { return screen().cell(row, column).attribute; }
    bool blinks(int row, int column) const { return at(row, column).blinks(); }

    TestConsole t;
    testing::GameRecords game;
};

const Hand hard16 = handOf({10, 6});  // Hit against a 10, Stand against a 6

TEST_F(ChoiceEntryTest, KeysEndThePassesAsTheyShould) {
    struct Case {
        const char* name;
        float dealerCard;  // against hard 16: 10 makes Hit correct, 6 makes Stand correct
        bool helpOn;
        std::vector<Text> keys;
        Choice choice;
        std::vector<int> tones;
    };
    const std::vector<Case> cases = {
        {"H", 10, false, {"H"}, Choice::hit, {accept}},
        {"lower-case h", 10, false, {"h"}, Choice::hit, {accept}},
        {"S", 6, false, {"S"}, Choice::stand, {accept}},
        {"lower-case s", 6, false, {"s"}, Choice::stand, {accept}},
        {"the other letter, warnings off", 6, false, {"H"}, Choice::hit, {accept}},
        {"F1, any key closes the chart", 10, false, {f1, "z", "H"}, Choice::hit, {accept, reject, accept}},
        {"1 as F1", 10, false, {"1", "z", "H"}, Choice::hit, {accept, reject, accept}},
        {"F2", 10, false, {f2, "z", "H"}, Choice::hit, {accept, reject, accept}},
        {"2 as F2", 10, false, {"2", "z", "H"}, Choice::hit, {accept, reject, accept}},
        {"F3 then Enter", 6, false, {f3, enter}, Choice::stand, {accept, accept}},
        {"3 then Enter", 10, false, {"3", enter}, Choice::hit, {accept, accept}},
        {"Enter refused without help", 6, false, {enter, "S"}, Choice::stand, {reject, accept}},
        {"F3 lasts one key",
         6,
         false,
         {f3, "x", enter, "S"},
         Choice::stand,
         {accept, reject, reject, accept}},
        {"F3 then a chart",
         6,
         false,
         {f3, f1, "z", enter, "S"},
         Choice::stand,
         {accept, accept, reject, reject, accept}},
        {"Enter with help", 10, true, {enter}, Choice::hit, {accept}},
        {"Enter with help, Stand", 6, true, {enter}, Choice::stand, {accept}},
        {"refused keys",
         10,
         false,
         {esc, "Q", upArrow, f4, "5", "Y", "H"},
         Choice::hit,
         {reject, reject, reject, reject, reject, reject, accept}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.speaker.tones.clear();
        game = testing::GameRecords{};
        game.run.switches.warningOn = false;
        setUp(hard16, c.dealerCard, c.helpOn);
        type(c.keys);
        EXPECT_EQ(choose(), c.choice);
        EXPECT_EQ(toneFrequencies(t.speaker), c.tones);
        // The charts leave the hand as it was, so its correct choice too.
        EXPECT_EQ(correctChoiceOf(game.hand), c.dealerCard == 10 ? Choice::hit : Choice::stand);
        EXPECT_EQ(t.console.readKey(), "") << "every key was taken";
    }
}

TEST_F(ChoiceEntryTest, AutomaticModeTakesTheCorrectLetterWithoutAKeyOrATone) {
    for (const float dealerCard : {10.0F, 6.0F}) {
        game = testing::GameRecords{};
        game.run.mode = Mode::automatic;
        setUp(hard16, dealerCard);
        // A key wait would end the script.
        EXPECT_EQ(choose(), dealerCard == 10 ? Choice::hit : Choice::stand);
        EXPECT_TRUE(t.speaker.tones.empty());
        EXPECT_EQ(t.speaker.beeps, 0);
        EXPECT_EQ(cellsText(screen(), 21, 11, 24), "║  Hit  ║      ║ Stand ║");
        EXPECT_FALSE(blinks(21, 14));
        EXPECT_FALSE(blinks(21, 28));
    }
}

TEST_F(ChoiceEntryTest, TheAreaShowsTheBoxesAndTheLegendInTheirColours) {
    setUp(hard16, 10);
    t.terminal.type("H");
    choose();
    EXPECT_EQ(cellsText(screen(), 20, 11, 24), "╔═══════╗      ╔═══════╗");
    EXPECT_EQ(cellsText(screen(), 21, 11, 24), "║  Hit  ║      ║ Stand ║");
    EXPECT_EQ(cellsText(screen(), 22, 11, 24), "╚═══════╝      ╚═══════╝");
    EXPECT_EQ(cellsText(screen(), 20, 39, 33), "│  F1= View Chart for Hard Totals");
    EXPECT_EQ(cellsText(screen(), 21, 39, 33), "│  F2= View Chart for Soft Totals");
    EXPECT_EQ(cellsText(screen(), 22, 39, 33), "│  F3= Show Player Correct Choice");
    EXPECT_EQ(at(20, 39), Attribute::of(3, 4));
    EXPECT_EQ(at(22, 71), Attribute::of(3, 4));
    EXPECT_EQ(at(20, 11), Attribute::of(1, 3));
    EXPECT_EQ(at(22, 34), Attribute::of(1, 3));
    EXPECT_EQ(at(21, 14), Attribute::of(15, 3));
    EXPECT_EQ(at(21, 15), Attribute::of(8, 3));
    EXPECT_EQ(at(21, 16), Attribute::of(8, 3));
    EXPECT_EQ(at(21, 28), Attribute::of(15, 3));
    EXPECT_EQ(at(21, 29), Attribute::of(8, 3));
    EXPECT_EQ(at(21, 32), Attribute::of(8, 3));
    EXPECT_EQ(at(21, 12), Attribute::of(1, 3));  // the box's own blanks
    // Between the boxes and around them the message box stays red.
    EXPECT_EQ(at(21, 20), Attribute::of(3, 4));
    EXPECT_EQ(at(21, 10), Attribute::of(3, 4));
    EXPECT_EQ(t.console.screen().foreground(), 31);
    EXPECT_EQ(t.console.screen().background(), 3);
}

TEST_F(ChoiceEntryTest, TheCorrectLetterBlinksWithHelpOnOrForOnePassAfterF3) {
    struct Case {
        const char* name;
        bool helpOn;
        std::vector<Text> keys;  // the pass to look at waits for the key after these
        float dealerCard;
        bool hitBlinks, standBlinks;
    };
    const std::vector<Case> cases = {
        {"help off", false, {}, 10, false, false},
        {"help on, Hit", true, {}, 10, true, false},
        {"help on, Stand", true, {}, 6, false, true},
        {"after F3", false, {f3}, 6, false, true},
        {"after F3 and a refused key", false, {f3, "x"}, 6, false, false},
        {"after F3 and a chart", false, {f3, f1, "z"}, 10, false, false},
        {"help on, after a chart", true, {f2, "z"}, 10, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game = testing::GameRecords{};
        setUp(hard16, c.dealerCard, c.helpOn);
        type(c.keys);
        EXPECT_THROW(choose(), testing::ScriptEnded);
        EXPECT_EQ(blinks(21, 14), c.hitBlinks);
        EXPECT_EQ(blinks(21, 28), c.standBlinks);
        if (c.hitBlinks) {
            EXPECT_EQ(at(21, 14), Attribute::of(31, 3));
        }
        if (c.standBlinks) {
            EXPECT_EQ(at(21, 28), Attribute::of(31, 3));
        }
        EXPECT_EQ(cellsText(screen(), 21, 14, 3), "Hit");
        EXPECT_EQ(cellsText(screen(), 21, 28, 5), "Stand");

        // Enter is taken, by the accept tone, exactly while a letter blinks.
        game = testing::GameRecords{};
        setUp(hard16, c.dealerCard, c.helpOn);
        type(c.keys);
        t.terminal.type(enter);
        try {
            choose();
        } catch (const testing::ScriptEnded&) {
        }
        EXPECT_EQ(toneFrequencies(t.speaker).back(), c.hitBlinks || c.standBlinks ? 800 : 200);
    }
}

TEST_F(ChoiceEntryTest, TheOtherLetterRunsTheWarningEvenWithHelpOn) {
    setUp(hard16, 6, true);
    type({"H", "Y"});
    EXPECT_EQ(choose(), Choice::stand);
    EXPECT_EQ(t.speaker.beeps, 1);
    EXPECT_EQ(toneFrequencies(t.speaker), (std::vector<int>{accept, accept}));
}

TEST_F(ChoiceEntryTest, EnterTakesTheCorrectChoiceAndNeverWarns) {
    setUp(hard16, 10, true);
    t.terminal.type(enter);
    EXPECT_EQ(choose(), Choice::hit);
    EXPECT_EQ(t.speaker.beeps, 0);
}

TEST_F(ChoiceEntryTest, AChartLeavesTheAreaAsItWasBeforeIt) {
    setUp(handOf({10, 2}), 4);
    t.terminal.type("S");
    choose();
    const Screen plain = screen();

    testing::GameRecords again;
    TestConsole other;
    again.hand.player = handOf({10, 2});
    again.hand.dealer = dealerShowing(4);
    testing::drawTableScreen(other.console, again);
    for (const Text& key : {f1, Text("z"), f2, Text("z"), Text("S")}) other.terminal.type(key);
    EXPECT_EQ(testing::decide(other.console, again), Choice::stand);
    EXPECT_EQ(visibleDifferences(plain, other.console.screen()), "");
}

// The first choice and what came before it, through every aid and every
// answer to the warning: hard 16 against a 10 (hit) or a 6 (stand), the
// keys at these seconds after the choice could first be made.
TEST(ChoiceEntryAids, TheFirstChoiceAndWhatCameBeforeIt) {
    struct TimedKey {
        Text key;
        double at;
    };
    struct Case {
        const char* name;
        float dealerCard;
        bool helpOn, warningOn;
        std::vector<TimedKey> keys;
        Choice first, taken;
        ChoiceAids aids;
    };
    const Case cases[] = {
        {"the letter at once",
         10,
         false,
         true,
         {{"H", 1.25}},
         Choice::hit,
         Choice::hit,
         {false, false, false, false, 1250}},
        {"help on and Enter",
         10,
         true,
         true,
         {{enter, 0.5}},
         Choice::hit,
         Choice::hit,
         {true, false, false, false, 500}},
        {"help on, the other letter, warning taken",
         10,
         true,
         true,
         {{"S", 2}, {"Y", 3}},
         Choice::stand,
         Choice::hit,
         {true, false, true, true, 2000}},
        {"F3, then the letter",
         10,
         false,
         true,
         {{f3, 1}, {"H", 2}},
         Choice::hit,
         Choice::hit,
         {true, false, false, false, 2000}},
        {"F1, then the letter",
         10,
         false,
         true,
         {{f1, 1}, {"z", 2}, {"H", 3.5}},
         Choice::hit,
         Choice::hit,
         {false, true, false, false, 3500}},
        {"F2, the wrong letter, warning refused",
         10,
         false,
         true,
         {{f2, 1}, {"z", 2}, {"S", 3}, {"N", 4}},
         Choice::stand,
         Choice::stand,
         {false, true, true, false, 3000}},
        {"warning taken with Enter",
         6,
         false,
         true,
         {{"H", 4}, {enter, 5}},
         Choice::hit,
         Choice::stand,
         {false, false, true, true, 4000}},
        {"warning refused",
         6,
         false,
         true,
         {{"H", 4}, {"n", 5}},
         Choice::hit,
         Choice::hit,
         {false, false, true, false, 4000}},
        {"warning off",
         6,
         false,
         false,
         {{"H", 0.75}},
         Choice::hit,
         Choice::hit,
         {false, false, false, false, 750}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestConsole t;
        testing::GameRecords game;
        game.run.switches = {c.helpOn, c.warningOn};
        game.hand.player = hard16;
        game.hand.dealer = dealerShowing(c.dealerCard);
        testing::drawTableScreen(t.console, game);
        const double start = t.clock.now;
        for (const TimedKey& key : c.keys) t.terminal.type(key.key, start + key.at);
        const EnteredChoice entered = testing::enter(t.console, game);
        EXPECT_EQ(entered.first, c.first);
        EXPECT_EQ(entered.taken, c.taken);
        EXPECT_EQ(entered.aids.answerShown, c.aids.answerShown);
        EXPECT_EQ(entered.aids.chartOpened, c.aids.chartOpened);
        EXPECT_EQ(entered.aids.warningShown, c.aids.warningShown);
        EXPECT_EQ(entered.aids.warningChanged, c.aids.warningChanged);
        EXPECT_EQ(entered.aids.msToChoose, c.aids.msToChoose);
    }
}

}  // namespace
}  // namespace twentyone
