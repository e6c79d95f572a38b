#include "session/main_menu_control.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main_menu_rows.h"
#include "memory_devices.h"
#include "pc_keys.h"
#include "session/run_program.h"
#include "tone_frequencies.h"

namespace twentyone {
namespace {

using testing::cellsText;
using testing::rowText;
using testing::ScriptEnded;
using testing::TestConsole;
using testing::toneFrequencies;

using namespace testing::keys;
using namespace testing::menu;

enum class Outcome { play, programEnded, waitingForKey };

const char* name(Outcome outcome) {
    switch (outcome) {
        case Outcome::play:
            return "play";
        case Outcome::programEnded:
            return "program ended";
        case Outcome::waitingForKey:
            return "waiting for a key";
    }
    return "";
}

// One run of the menu on its own console, with the run's switches and the
// score that it reads.
struct MenuRun {
    explicit MenuRun(std::vector<std::string> arguments = {}) : t(std::move(arguments)) {}

    const Screen& screen() { return t.console.screen(); }
    Attribute at(int row, int column) { return screen().cell(row, column).attribute; }

    void type(const std::vector<Text>& keys) {
        for (const Text& key : keys) t.terminal.type(key);
    }
    // Runs the menu until it returns, ends the program or runs out of keys.
    Outcome runMenu() {
        try {
            runMainMenu(t.console, run.switches, score);
            return Outcome::play;
        } catch (const ProgramExit& exit) {
            exitCode = exit.exitCode;
            return Outcome::programEnded;
        } catch (const ScriptEnded&) {
            return Outcome::waitingForKey;
        }
    }
    void expectScreen(const std::vector<std::string>& rows) {
        for (int row = 1; row <= 25; ++row) EXPECT_EQ(rowText(screen(), row), rows[row - 1]) << "row " << row;
    }

    TestConsole t;
    RunRecord run;
    Score score;
    int exitCode = -1;
};

struct MainMenuControlTest : ::testing::Test, MenuRun {};

// The menu drawn whole, with the switches of a new run, before its first key.
TEST_F(MainMenuControlTest, TheMenuWaitsForItsFirstKeyDrawnWhole) {
    EXPECT_EQ(runMenu(), Outcome::waitingForKey);
    expectScreen(menuRows);
    EXPECT_TRUE(t.speaker.tones.empty());
}

TEST_F(MainMenuControlTest, WAndHRewriteOnlyTheirStatesAndASecondPressBringsThemBack) {
    struct Case {
        std::vector<Text> keys;
        const std::string* warningRow;
        const std::string* helpRow;
    };
    const Case cases[] = {
        {{"W"}, &warningOffRow, &menuRows[14]},    {{"H"}, &menuRows[9], &helpOnRow},
        {{"w", "h"}, &warningOffRow, &helpOnRow},  {{"W", "W"}, &menuRows[9], &menuRows[14]},
        {{"H", "h"}, &menuRows[9], &menuRows[14]},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.keys.size() << " keys, the first " << c.keys.front());
        MenuRun menu;
        menu.type(c.keys);
        EXPECT_EQ(menu.runMenu(), Outcome::waitingForKey);
        std::vector<std::string> rows = menuRows;
        rows[9] = *c.warningRow;
        rows[14] = *c.helpRow;
        menu.expectScreen(rows);
        EXPECT_EQ(menu.at(10, 16), Attribute::of(14, 4));
        EXPECT_EQ(menu.at(15, 13), Attribute::of(14, 4));
    }
}

TEST_F(MainMenuControlTest, TheKeysOfTheMenu) {
    struct Case {
        const char* what;
        std::vector<Text> keys;
        Outcome outcome;
        bool warningOn;
        bool helpOn;
        std::vector<int> tones;  // 800 accepted, 200 refused
    };
    const Case cases[] = {
        {"P plays", {"P"}, Outcome::play, true, false, {800}},
        {"p plays", {"p"}, Outcome::play, true, false, {800}},
        {"Enter plays", {enter}, Outcome::play, true, false, {800}},
        {"Q quits", {"Q"}, Outcome::programEnded, true, false, {800}},
        {"q quits", {"q"}, Outcome::programEnded, true, false, {800}},
        {"W switches the warnings off", {"W"}, Outcome::waitingForKey, false, false, {800}},
        {"w twice switches them on again", {"w", "W"}, Outcome::waitingForKey, true, false, {800, 800}},
        {"H switches help on", {"H"}, Outcome::waitingForKey, true, true, {800}},
        {"h twice switches it off again", {"h", "h"}, Outcome::waitingForKey, true, false, {800, 800}},
        {"refused keys change nothing",
         {esc, "5", f1, upArrow, "x", " ", "p"},
         Outcome::play,
         true,
         false,
         {200, 200, 200, 200, 200, 200, 800}},
        {"a switch between refused keys",
         {"1", "w", "a", enter},
         Outcome::play,
         false,
         false,
         {200, 800, 200, 800}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MenuRun menu;
        menu.score.bankroll = 100;
        menu.type(c.keys);
        const Outcome outcome = menu.runMenu();
        EXPECT_EQ(outcome, c.outcome) << name(outcome);
        EXPECT_EQ(menu.run.switches.warningOn, c.warningOn);
        EXPECT_EQ(menu.run.switches.helpOn, c.helpOn);
        EXPECT_EQ(toneFrequencies(menu.t.speaker), c.tones);
        if (outcome == Outcome::programEnded) {
            EXPECT_EQ(menu.exitCode, 0);
        }
    }
}

TEST_F(MainMenuControlTest, TheHelpStateFollowsTheModeText) {
    struct Case {
        const char* argument;
        std::vector<Text> keys;
        const char* helpState;
        bool helpOn;
    };
    const Case cases[] = {
        {"h", {}, "ON ", true},    {"H", {}, "ON ", true},          {"X", {}, "OFF", false},
        {"X", {"H"}, "ON ", true}, {"X", {"H", "H"}, "OFF", false}, {"h", {"H"}, "OFF", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.argument << " and " << c.keys.size() << " H");
        MenuRun menu({c.argument});
        menu.run.switches.helpOn = helpOnAtStart(menu.t.console.commandArgument());
        menu.type(c.keys);
        EXPECT_EQ(menu.runMenu(), Outcome::waitingForKey);
        EXPECT_EQ(cellsText(menu.screen(), 15, 5, 11), std::string("Help is ") + c.helpState);
        EXPECT_EQ(menu.run.switches.helpOn, c.helpOn);
    }
}

TEST_F(MainMenuControlTest, PlayStartsANewSessionAndKeepsTheSwitches) {
    score.bankroll = -7.5;
    score.playerWins = 12;
    score.dealerWins = 20;
    score.blackjacks = 3;
    run.switches.warningOn = false;
    run.switches.helpOn = true;
    type({"p"});
    EXPECT_EQ(runMenu(), Outcome::play);
    EXPECT_EQ(score.bankroll, 100);
    EXPECT_EQ(score.playerWins, 0);
    EXPECT_EQ(score.dealerWins, 0);
    EXPECT_EQ(score.blackjacks, 0);
    EXPECT_FALSE(run.switches.warningOn);
    EXPECT_TRUE(run.switches.helpOn);
    EXPECT_EQ(cellsText(screen(), 10, 5, 14), "Warning is OFF");
    EXPECT_EQ(cellsText(screen(), 15, 5, 11), "Help is ON ");
}

// Quit judges the bankroll as it stands: Play alone resets it.
TEST_F(MainMenuControlTest, QuitEndsTheProgramWithTheVerdict) {
    struct Case {
        float bankroll;
        const char* row3;
    };
    const Case cases[] = {
        {100, "You broke even. You're no fun."},
        {97, " OK, so you lost a little money. You are now on the casino's preferred"},
        {103.5, " Congratulations!! You came out ahead.  The casino manager will be"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bankroll);
        MenuRun menu;
        menu.score.bankroll = c.bankroll;
        menu.type({"q"});
        EXPECT_EQ(menu.runMenu(), Outcome::programEnded);
        EXPECT_EQ(menu.exitCode, 0);
        EXPECT_EQ(rowText(menu.screen(), 3).substr(0, std::string(c.row3).size()), c.row3);
        EXPECT_EQ(menu.score.bankroll, c.bankroll);
    }
}

// The information pages take any key for the first page and Enter (as N)
// at the question; the menu then comes back whole with the switches as they
// were. Both keys are menu keys, so their reject tones show that the pages
// wait with no allowed keys.
TEST_F(MainMenuControlTest, MoreShowsTheInformationAndTheMenuIsDrawnAgain) {
    type({"w", "m", "h", enter});
    EXPECT_EQ(runMenu(), Outcome::waitingForKey);
    std::vector<std::string> rows = menuRows;
    rows[9] = warningOffRow;
    expectScreen(rows);
    EXPECT_EQ(at(4, 8), Attribute::of(31, 3));
    EXPECT_EQ(toneFrequencies(t.speaker), (std::vector<int>{800, 800, 200, 200}));
    EXPECT_FALSE(run.switches.warningOn);
}

TEST_F(MainMenuControlTest, APrinterFaultComesBackToTheWholeMenu) {
    t.printer.failAtSend = 1;
    type({"M", " ", "y", " ", " ", "h", "P"});  // page 1, yes, start, the fault screen's key
    EXPECT_EQ(runMenu(), Outcome::play);
    EXPECT_GE(t.printer.sends, 1) << "the form went to the printer";
    EXPECT_TRUE(run.switches.helpOn);
    std::vector<std::string> rows = menuRows;
    rows[14] = helpOnRow;
    expectScreen(rows);
}

// Printing the form, whole or up to a printer fault, leaves the session's
// score and the run's switches as they were when More... was chosen.
TEST_F(MainMenuControlTest, PrintingTheFormLeavesTheScoreAndTheSwitches) {
    for (const int failAtSend : {0, 1, 12}) {
        SCOPED_TRACE(failAtSend);
        MenuRun menu;
        menu.t.printer.failAtSend = failAtSend;
        menu.score = Score{.dealerWins = 7, .playerWins = 4, .blackjacks = 1, .bankroll = 93.5};
        menu.run.switches.warningOn = false;
        menu.run.switches.helpOn = true;
        // Page 1, yes, start; the fault screen takes a key of its own.
        menu.type({"M", " ", "y", " "});
        if (failAtSend != 0) menu.type({" "});
        EXPECT_EQ(menu.runMenu(), Outcome::waitingForKey);
        EXPECT_GE(menu.t.printer.sends, 1) << "the form went to the printer";
        EXPECT_EQ(menu.score.bankroll, 93.5F);
        EXPECT_EQ(menu.score.playerWins, 4);
        EXPECT_EQ(menu.score.dealerWins, 7);
        EXPECT_EQ(menu.score.blackjacks, 1);
        EXPECT_FALSE(menu.run.switches.warningOn);
        EXPECT_TRUE(menu.run.switches.helpOn);
        std::vector<std::string> rows = menuRows;
        rows[9] = warningOffRow;
        rows[14] = helpOnRow;
        menu.expectScreen(rows);
    }
}

}  // namespace
}  // namespace twentyone
