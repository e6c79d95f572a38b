#include "screens/main_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// The whole menu as it stands when it waits for its first key, warnings on
// and help off.
const std::vector<std::string> menuRows = {
    "                                                                                ",
    " ╔═════════════════════════════════════════════════╦═════════════════════════╗  ",
    " ║  ╔═════════╗     Press P to Play.               ║      Rules of Play      ║  ",
    " ║  ║  Play   ║     Start a session of BlackJack   ║                         ║  ",
    " ║  ╚═════════╝     with a Bankroll of $100.       ║ It's you against the    ║  ",
    " ╟─────────────────────────────────────────────────╢ Dealer in a game of 21. ║  ",
    " ║  ╔═════════╗     Press W to Change.             ║                         ║  ",
    " ║  ║ Warning ║     This feature, when turned ON,  ║ You may hit or stand.   ║  ",
    " ║  ╚═════════╝     will warn you if you have      ║                         ║  ",
    " ║  Warning is ON   made a bad choice.             ║ You may not split or    ║  ",
    " ╟─────────────────────────────────────────────────╢ double down. Cards come ║  ",
    " ║  ╔═════════╗     Press H to Change.             ║ from an endless supply. ║  ",
    " ║  ║  Help   ║     This feature, when turned ON,  ║                         ║  ",
    " ║  ╚═════════╝     will tell you the best choice  ║ Dealer must take a hit  ║  ",
    " ║  Help is OFF     to make.                       ║ on 16 or less and stand ║  ",
    " ╟─────────────────────────────────────────────────╢ on 17 or above.         ║  ",
    " ║  ╔═════════╗     Press M for More Information.  ║                         ║  ",
    " ║  ║ More... ║     How to order the registered    ║ The bet is one dollar   ║  ",
    " ║  ╚═════════╝     version of this software.      ║ for every hand of play. ║  ",
    " ╟─────────────────────────────────────────────────╢                         ║  ",
    " ║  ╔═════════╗     Press Q to Quit.               ║ A Natural (BlackJack)   ║  ",
    " ║  ║  Quit   ║     Exit Program                   ║ pays you one and a half ║  ",
    " ║  ╚═════════╝     and Return to DOS.             ║ times your original bet.║  ",
    " ╚═════════════════════════════════════════════════╩═════════════════════════╝  ",
    "                                                                                ",
};
const std::string warningOffRow =
    " ║  Warning is OFF  made a bad choice.             ║ You may not split or    ║  ";
const std::string helpOnRow =
    " ║  Help is ON      to make.                       ║ on 16 or less and stand ║  ";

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

// One run of the menu on its own console.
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
            runMainMenu(game, t.console);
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
    GameState game;
    int exitCode = -1;
};

struct MainMenuTest : ::testing::Test, MenuRun {};

TEST_F(MainMenuTest, TheMenuRowByRow) {
    EXPECT_EQ(runMenu(), Outcome::waitingForKey);
    expectScreen(menuRows);
}

TEST_F(MainMenuTest, ColoursOfFrameBoxesPromptsLettersPanelAndSwitches) {
    runMenu();
    struct Case {
        const char* what;
        int row, column, foreground, background;
    };
    const Case cases[] = {
        {"blue row 1", 1, 1, 3, 1},
        {"blue column 1", 12, 1, 3, 1},
        {"blue columns 79-80", 12, 79, 3, 1},
        {"blue row 25", 25, 80, 3, 1},
        {"frame corner", 2, 2, 3, 4},
        {"frame bottom corner", 24, 78, 3, 4},
        {"frame text", 4, 21, 3, 4},
        {"frame blank", 8, 3, 3, 4},
        {"divider", 12, 52, 3, 4},
        {"right edge", 12, 78, 3, 4},
        {"Play box", 3, 5, 1, 3},
        {"Quit box corner", 23, 15, 1, 3},
        {"More box word", 18, 9, 1, 3},
        {"prompt", 3, 21, 7, 4},
        {"prompt's end", 17, 49, 7, 4},
        {"key letter P", 3, 27, 15, 4},
        {"key letter M", 17, 27, 15, 4},
        {"key letter Q", 21, 27, 15, 4},
        {"blinking P of Play", 4, 8, 31, 3},
        {"W of Warning", 8, 7, 15, 3},
        {"H of Help", 13, 8, 15, 3},
        {"M of More", 18, 7, 15, 3},
        {"Q of Quit", 22, 8, 15, 3},
        {"panel title, black on green", 3, 53, 0, 2},
        {"panel title's end", 3, 77, 0, 2},
        {"panel text, blue on green", 5, 54, 1, 2},
        {"panel blank row", 4, 60, 1, 2},
        {"panel bottom row", 23, 77, 1, 2},
        {"Warning label", 10, 5, 7, 4},
        {"Warning state", 10, 16, 14, 4},
        {"Warning state's blank", 10, 18, 14, 4},
        {"Help label", 15, 5, 7, 4},
        {"Help state", 15, 13, 14, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(at(c.row, c.column), Attribute::of(c.foreground, c.background)) << c.what;
    EXPECT_TRUE(at(4, 8).blinks());
    EXPECT_FALSE(at(8, 7).blinks());
}

TEST_F(MainMenuTest, WAndHRewriteOnlyTheirStatesAndASecondPressBringsThemBack) {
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
        MenuRun run;
        run.type(c.keys);
        EXPECT_EQ(run.runMenu(), Outcome::waitingForKey);
        std::vector<std::string> rows = menuRows;
        rows[9] = *c.warningRow;
        rows[14] = *c.helpRow;
        run.expectScreen(rows);
        EXPECT_EQ(run.at(10, 16), Attribute::of(14, 4));
        EXPECT_EQ(run.at(15, 13), Attribute::of(14, 4));
    }
}

TEST_F(MainMenuTest, TheKeysOfTheMenu) {
    struct Case {
        const char* what;
        std::vector<Text> keys;
        Outcome outcome;
        bool warningOff;
        bool helpOn;
        std::vector<int> tones;  // 800 accepted, 200 refused
    };
    const Case cases[] = {
        {"P plays", {"P"}, Outcome::play, false, false, {800}},
        {"p plays", {"p"}, Outcome::play, false, false, {800}},
        {"Enter plays", {enter}, Outcome::play, false, false, {800}},
        {"Q quits", {"Q"}, Outcome::programEnded, false, false, {800}},
        {"q quits", {"q"}, Outcome::programEnded, false, false, {800}},
        {"W switches the warnings off", {"W"}, Outcome::waitingForKey, true, false, {800}},
        {"w twice switches them on again", {"w", "W"}, Outcome::waitingForKey, false, false, {800, 800}},
        {"H switches help on", {"H"}, Outcome::waitingForKey, false, true, {800}},
        {"h twice switches it off again", {"h", "h"}, Outcome::waitingForKey, false, false, {800, 800}},
        {"refused keys change nothing",
         {esc, "5", f1, upArrow, "x", " ", "p"},
         Outcome::play,
         false,
         false,
         {200, 200, 200, 200, 200, 200, 800}},
        {"a switch between refused keys",
         {"1", "w", "a", enter},
         Outcome::play,
         true,
         false,
         {200, 800, 200, 800}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MenuRun run;
        run.game.session.score.bankroll = 100;
        run.type(c.keys);
        const Outcome outcome = run.runMenu();
        EXPECT_EQ(outcome, c.outcome) << name(outcome);
        EXPECT_EQ(run.game.run.warningOff, c.warningOff);
        EXPECT_EQ(run.game.run.helpOn, c.helpOn);
        EXPECT_EQ(toneFrequencies(run.t.speaker), c.tones);
        if (outcome == Outcome::programEnded) {
            EXPECT_EQ(run.exitCode, 0);
        }
    }
}

TEST_F(MainMenuTest, TheHelpStateFollowsTheModeText) {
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
        MenuRun run({c.argument});
        run.game.run.helpOn = helpOnAtStart(run.t.console.commandArgument());
        run.type(c.keys);
        EXPECT_EQ(run.runMenu(), Outcome::waitingForKey);
        EXPECT_EQ(cellsText(run.screen(), 15, 5, 11), std::string("Help is ") + c.helpState);
        EXPECT_EQ(run.game.run.helpOn, c.helpOn);
    }
}

TEST_F(MainMenuTest, TheStateOnCoversTheLastLetterOfOff) {
    runMenu();
    game.run.warningOff = true;
    game.run.helpOn = true;
    showMenuSwitches(game, t.console);
    EXPECT_EQ(cellsText(screen(), 10, 1, 21), " ║  Warning is OFF  m");
    EXPECT_EQ(cellsText(screen(), 15, 1, 21), " ║  Help is ON      t");
    game.run.warningOff = false;
    game.run.helpOn = false;
    showMenuSwitches(game, t.console);
    EXPECT_EQ(cellsText(screen(), 10, 1, 21), " ║  Warning is ON   m");
    EXPECT_EQ(cellsText(screen(), 15, 1, 21), " ║  Help is OFF     t");
}

TEST_F(MainMenuTest, PlayStartsANewSessionAndKeepsTheSwitches) {
    game.session.score.bankroll = -7.5;
    game.session.score.playerWins = 12;
    game.session.score.dealerWins = 20;
    game.session.score.blackjacks = 3;
    game.run.warningOff = true;
    game.run.helpOn = true;
    type({"p"});
    EXPECT_EQ(runMenu(), Outcome::play);
    EXPECT_EQ(game.session.score.bankroll, 100);
    EXPECT_EQ(game.session.score.playerWins, 0);
    EXPECT_EQ(game.session.score.dealerWins, 0);
    EXPECT_EQ(game.session.score.blackjacks, 0);
    EXPECT_TRUE(game.run.warningOff);
    EXPECT_TRUE(game.run.helpOn);
    EXPECT_EQ(cellsText(screen(), 10, 5, 14), "Warning is OFF");
    EXPECT_EQ(cellsText(screen(), 15, 5, 11), "Help is ON ");
}

// Quit judges the bankroll as it stands: Play alone resets it.
TEST_F(MainMenuTest, QuitEndsTheProgramWithTheVerdict) {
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
        MenuRun run;
        run.game.session.score.bankroll = c.bankroll;
        run.type({"q"});
        EXPECT_EQ(run.runMenu(), Outcome::programEnded);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(rowText(run.screen(), 3).substr(0, std::string(c.row3).size()), c.row3);
        EXPECT_EQ(run.game.session.score.bankroll, c.bankroll);
    }
}

// The information pages take any key for the first page and Enter (as N)
// at the question; the menu then comes back whole with the switches as they
// were. Both keys are menu keys, so their reject tones show that the pages
// wait with no allowed keys.
TEST_F(MainMenuTest, MoreShowsTheInformationAndTheMenuIsDrawnAgain) {
    type({"w", "m", "h", enter});
    EXPECT_EQ(runMenu(), Outcome::waitingForKey);
    std::vector<std::string> rows = menuRows;
    rows[9] = warningOffRow;
    expectScreen(rows);
    EXPECT_EQ(at(4, 8), Attribute::of(31, 3));
    EXPECT_EQ(toneFrequencies(t.speaker), (std::vector<int>{800, 800, 200, 200}));
    EXPECT_TRUE(game.run.warningOff);
}

TEST_F(MainMenuTest, APrinterFaultComesBackToTheWholeMenu) {
    t.printer.failAtSend = 1;
    type({"M", " ", "y", " ", " ", "h", "P"});  // page 1, yes, start, the fault screen's key
    EXPECT_EQ(runMenu(), Outcome::play);
    EXPECT_GE(t.printer.sends, 1) << "the form went to the printer";
    EXPECT_TRUE(game.run.helpOn);
    std::vector<std::string> rows = menuRows;
    rows[14] = helpOnRow;
    expectScreen(rows);
}

}  // namespace
}  // namespace twentyone
