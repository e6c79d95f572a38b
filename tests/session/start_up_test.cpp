#include <gtest/gtest.h>

#include "game_records.h"
#include "memory_devices.h"
#include "session/decision_report.h"
#include "session/run_program.h"

namespace twentyone {
namespace {

using testing::TestConsole;

void setTimeOfDay(TestConsole& t, int hours, int minutes, int seconds, int hundredths = 0) {
    t.clock.secondsAtMidnight = t.clock.now - (hours * 3600 + minutes * 60 + seconds + hundredths / 100.0);
}

TEST(StartUp, TheSeedIsTheMinutesAndSecondsOfTheClock) {
    struct Case {
        int hours, minutes, seconds, hundredths;
        float seed;
    };
    const Case cases[] = {
        {10, 7, 5, 0, 705}, {23, 59, 59, 0, 5959}, {0, 0, 0, 0, 0},
        {3, 7, 5, 0, 705},  {10, 7, 5, 60, 706},  // the clock text rounds to the nearest second
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seed);
        TestConsole t;
        RandomState random;
        setTimeOfDay(t, c.hours, c.minutes, c.seconds, c.hundredths);
        seedFromClock(t.console, random);
        RandomState expected;
        seedRandom(expected, static_cast<double>(c.seed));
        EXPECT_EQ(random.x, expected.x);
    }
}

TEST(StartUp, SetsThePauseTheModeTheSeedAndTheBankrollAfterTheFirstKey) {
    TestConsole t({"  a"});
    testing::GameRecords game;
    setTimeOfDay(t, 9, 59, 50);
    t.terminal.type("x", t.clock.now + 17.2);  // the key comes at 10:00:07.20
    startProgram(t.console, game.run, game.session.score);
    EXPECT_EQ(game.run.pauseSeconds, 0.1F);
    EXPECT_EQ(game.run.mode, Mode::automatic);
    EXPECT_FALSE(game.run.switches.helpOn);
    RandomState seededAt7;  // the clock at the key: 10:00:07
    seedRandom(seededAt7, 7);
    EXPECT_EQ(game.run.random.x, seededAt7.x);
    EXPECT_EQ(game.session.score.bankroll, 100);
}

// The pause between cards is the mode's from the start on, for every hand;
// the title deals its two cards at the standard pace in either mode.
TEST(StartUp, TheModeSetsThePauseOnceAndTheTitleKeepsTheStandardPace) {
    struct Case {
        std::string modeText;
        float pauseSeconds;
    };
    const Case cases[] = {{"", 0.25F}, {"H", 0.25F}, {"A", 0.1F}};
    std::vector<double> titleSeconds;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modeText);
        TestConsole t({c.modeText});
        testing::GameRecords game;
        t.terminal.type("x");  // typed ahead: the title's wait takes it at once
        const double start = t.clock.now;
        startProgram(t.console, game.run, game.session.score);
        EXPECT_EQ(game.run.pauseSeconds, c.pauseSeconds);
        titleSeconds.push_back(t.clock.now - start);
    }
    EXPECT_EQ(titleSeconds[2], titleSeconds[0]);
    EXPECT_GE(titleSeconds[0], 3 * 0.25);
}

// Only the exact texts choose: the mode text comes upper-cased without
// leading blanks, and trailing blanks or further words stay in it.
TEST(StartUp, TheModeTextChoosesTheModeAndTheFirstHelpState) {
    struct Case {
        Text modeText;
        Mode mode;
        bool helpOn;
    };
    const Case cases[] = {
        {"A", Mode::automatic, false}, {"H", Mode::ordinary, true},   {"", Mode::ordinary, false},
        {"A ", Mode::ordinary, false}, {"H ", Mode::ordinary, false}, {"A B", Mode::ordinary, false},
        {"AH", Mode::ordinary, false}, {"X", Mode::ordinary, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modeText);
        EXPECT_EQ(modeOf(c.modeText), c.mode);
        EXPECT_EQ(helpOnAtStart(c.modeText), c.helpOn);
    }
}

// The automatic mode plays hand after hand until an Esc: the settlement of
// the hand it was typed in takes it, the next settlement ends the session in
// the verdict and the program with code 0.
TEST(StartUp, TheAutomaticModeEndsInTheVerdictAfterAnEsc) {
    TestConsole t({"a"});
    testing::GameRecords game;
    t.terminal.type("\r");                       // the title's key
    t.terminal.type("\x1b", t.clock.now + 1.0);  // during the first hand
    int exitCode = -1;
    try {
        runProgram(t.console, game.run, game.session, t.history);
    } catch (const ProgramExit& exit) {
        exitCode = exit.exitCode;
    }
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(game.run.mode, Mode::automatic);
    EXPECT_LE(game.session.score.playerWins + game.session.score.dealerWins, 1)
        << "only the first hand was settled";
    EXPECT_TRUE(game.run.decisions.empty()) << "the automatic mode records no decision";
    EXPECT_TRUE(t.history.kept.empty()) << "nor hands one to the history";
    EXPECT_EQ(decisionReport(game.run),
              "The program played 1 hand by itself and keeps no decisions of its own.\n");
}

}  // namespace
}  // namespace twentyone
