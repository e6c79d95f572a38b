// The casino game of the real program on a terminal: the rules on the top
// row, a hand played to its settlement whatever the shoe deals, the charts
// of the rules, and the way back through the menu to the verdict.
#include <gtest/gtest.h>

#include <string>

#include "pty_terminal.h"
#include "session_texts.h"
#include "table_texts.h"

namespace twentyone::e2e {
namespace {

constexpr std::string_view standBox = "║  Stand  ║";

bool settled(const PtyTerminal& terminal) { return rowShows(terminal, choiceRow, quitBox); }

// Answers what the hand asks until it is settled: insurance and the
// warnings are declined, every decision stands.
::testing::AssertionResult playToTheSettlement(PtyTerminal& terminal) {
    for (int step = 0; step < 20; ++step) {
        const bool asked = terminal.waitUntil([&] {
            return settled(terminal) || rowShows(terminal, choiceRow, standBox) ||
                   rowShows(terminal, choiceRow, "(y/N)?") || rowShows(terminal, choiceRow + 1, "(Y/n)?");
        });
        if (!asked) return ::testing::AssertionFailure() << terminal.screenText();
        if (settled(terminal)) return ::testing::AssertionSuccess();
        // Each answer once: the next comes when the message box has changed.
        const std::string box =
            terminal.row(choiceRow - 1) + terminal.row(choiceRow) + terminal.row(choiceRow + 1);
        terminal.send(rowShows(terminal, choiceRow, standBox) ? "s" : "n");
        terminal.waitUntil([&] {
            return terminal.row(choiceRow - 1) + terminal.row(choiceRow) + terminal.row(choiceRow + 1) != box;
        });
    }
    return ::testing::AssertionFailure() << "no settlement\n" << terminal.screenText();
}

TEST(CasinoGame, TheRealProgramPlaysACasinoHandUnderTheRulesGiven) {
    PtyTerminal terminal(atFiveSecondsPastSevenMinutes({"--rules=vegas,h17"}));
    ASSERT_TRUE(reachMenu(terminal));
    terminal.send("p");
    ASSERT_TRUE(terminal.waitForText("Rules: 6d,h17,das,ls,peek,bj=3:2,split4")) << terminal.screenText();
    EXPECT_TRUE(terminal.waitUntil([&] {
        return rowShows(terminal, 24, "F1 Hard  F2 Soft  F4 Pairs  F3 Play") &&
               rowShows(terminal, 24, "cut card in");
    })) << terminal.screenText();
    ASSERT_TRUE(playToTheSettlement(terminal));
    EXPECT_TRUE(terminal.waitUntil([&] { return rowShows(terminal, scoreboardRow, "Bankroll="); }));
    terminal.send("q");
    ASSERT_TRUE(showsMenu(terminal));
    terminal.send("q");
    EXPECT_EQ(terminal.waitForExit().exitCode, 0);
}

TEST(CasinoGame, ThePairsChartOfTheRulesShowsOnF4AndTheTableComesBack) {
    PtyTerminal terminal(atFiveSecondsPastSevenMinutes({"--rules=european"}));
    ASSERT_TRUE(reachMenu(terminal));
    terminal.send("p");
    // Hand after hand until one asks for a decision.
    for (int hand = 0; hand < 10 && !rowShows(terminal, choiceRow, standBox); ++hand) {
        terminal.waitUntil([&] { return settled(terminal) || rowShows(terminal, choiceRow, standBox); });
        if (settled(terminal)) terminal.send("p");
        terminal.waitUntil([&] { return rowShows(terminal, choiceRow, standBox); }, milliseconds(1000));
    }
    ASSERT_TRUE(rowShows(terminal, choiceRow, standBox)) << terminal.screenText();
    terminal.send("\x1bOS");  // F4
    // The chart covers the right half; the rules' row stays in sight.
    ASSERT_TRUE(terminal.waitForText("║Pairs│2  3  4  5  6  7  8  9  10 A  ║")) << terminal.screenText();
    EXPECT_TRUE(rowShows(terminal, 1, "Rules: 6d,s17,das,nosurrender,enhc"));
    terminal.send("x");
    EXPECT_TRUE(terminal.waitUntil([&] { return !rowShows(terminal, 4, "Pairs"); })) << terminal.screenText();
    EXPECT_TRUE(terminal.waitUntil([&] { return rowShows(terminal, choiceRow, standBox); }));
}

}  // namespace
}  // namespace twentyone::e2e
