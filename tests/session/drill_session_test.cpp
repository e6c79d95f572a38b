// A drill run on the in-memory console, from the title to the verdict: every
// hand starts in the cell that the drill's choice made for it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "decisions.h"
#include "game_records.h"
#include "hand_console.h"
#include "rules/drill_cell.h"
#include "rules/odds.h"
#include "session/decision_report.h"
#include "session/drill_deal.h"
#include "session/run_program.h"

namespace twentyone {
namespace {

using testing::HandConsole;

constexpr double secondsBetweenKeys = 1000;  // far longer than any hand

bool isMainMenu(const Screen& screen) {
    return testing::cellsText(screen, 3, 53, 25) == "      Rules of Play      ";
}

ChartCell cellOf(const Decision& decision) { return chartCellOf(decision); }

// Ten cells in which the learner went wrong 2 times in 3 in earlier runs.
std::vector<PastRun> historyWithMistakes() {
    PastRun run{1, false, {}};
    const std::vector<ChartCell> cells = drillCells();
    for (std::size_t i = 0; i < 10; ++i) {
        const ChartCell& cell = cells[i * 25 + 3];
        const int hard = cell.soft ? cell.total - 10 : cell.total;
        for (const bool wrong : {true, true, false})
            run.decisions.push_back(testing::decisionOf(hard, cell.total, cell.dealerCard, true, !wrong));
    }
    return {run};
}

TEST(DrillSession, EveryHandStartsInItsChosenCell) {
    constexpr std::size_t hands = 40;
    HandConsole t;
    testing::GameRecords game;
    t.history.past = historyWithMistakes();
    game.run.drill = true;
    game.run.switches.warningOn = false;  // every stand is kept without a word
    // The drill's generator as the start-up seeded it, before its first hand.
    RandomState seeded;
    t.terminal.onShow = [&](const Screen& screen) {
        if (isMainMenu(screen) && !game.run.drillBasis) seeded = game.run.drillRandom;
    };
    double at = t.clock.now;
    const auto type = [&](const Text& key) { t.terminal.type(key, at += secondsBetweenKeys); };
    type(" ");
    type("p");
    // A stand on the opening two cards: one decision a hand, and no natural
    // or bust can come first in a drill cell.
    for (std::size_t hand = 0; hand < hands; ++hand) {
        type("s");
        type(hand + 1 < hands ? "p" : "q");
    }
    type("q");
    int exitCode = -1;
    try {
        runProgram(t.console, game.run, game.session, t.history);
    } catch (const ProgramExit& exit) {
        exitCode = exit.exitCode;
    }
    ASSERT_EQ(exitCode, 0);
    const std::vector<Decision>& decisions = game.run.decisions;
    ASSERT_EQ(decisions.size(), hands);

    // The history as it stood at the first hand, and the run's decisions
    // as they came, choose the cells again from the same seed.
    const DrillBasis basis{cellRecordsOf(historyWithMistakes()), drillCosts(computeOdds())};
    EXPECT_EQ(game.run.drillBasis->pastCells.size(), basis.pastCells.size())
        << "read once, at the first hand";
    RandomState random = seeded;
    std::set<ChartCell> cells;
    for (std::size_t hand = 0; hand < hands; ++hand) {
        const std::vector<Decision> before(decisions.begin(), decisions.begin() + static_cast<long>(hand));
        const DrillHand expected = nextDrillHand(basis, before, random);
        EXPECT_EQ(cellOf(decisions[hand]), expected.cell) << "hand " << hand + 1;
        cells.insert(expected.cell);
    }
    EXPECT_GT(cells.size(), 10U);
    EXPECT_EQ(game.run.handsPlayed, static_cast<int>(hands));
    EXPECT_TRUE(decisionReport(game.run).ends_with(
        "This run was a drill: each hand began in a cell chosen for practice.\n"));
}

// Every drill cell played right 98 times in earlier runs, and in this run 98
// hits on a hard 20 against a 6, where Stand is correct and a hit dear.
// This run's mistakes count at once: that cell's chance is now 0.32, where
// the earlier runs alone give it 0.012.
TEST(DrillDeal, ThisRunsMistakesCountAtOnce) {
    PastRun past{1, false, {}};
    for (const ChartCell& cell : drillCells()) {
        const int hard = cell.soft ? cell.total - 10 : cell.total;
        past.decisions.insert(past.decisions.end(), 98,
                              testing::decisionOf(hard, cell.total, cell.dealerCard, false, false));
    }
    const DrillBasis basis{cellRecordsOf({past}), drillCosts(computeOdds())};
    const std::vector<Decision> thisRun(98, testing::decisionOf(20, 20, 6, false, true));
    const ChartCell missed{false, 20, 6};
    RandomState random;
    seedRandom(random, 1234);
    constexpr int hands = 400;
    int inMissed = 0;
    for (int hand = 0; hand < hands; ++hand)
        inMissed += nextDrillHand(basis, thisRun, random).cell == missed ? 1 : 0;
    EXPECT_GT(inMissed, hands / 5);
}

}  // namespace
}  // namespace twentyone
