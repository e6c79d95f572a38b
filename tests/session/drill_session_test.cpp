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

// Plays a drill of `hands` hands that stands on every opening two cards
// (one decision a hand: no natural or bust comes first in a drill cell),
// with no warning, so that every stand is kept as taken.
int playStandingDrill(HandConsole& t, testing::GameRecords& game, std::size_t hands) {
    game.run.drill = true;
    game.run.switches.warningOn = false;
    double at = t.clock.now;
    const auto type = [&](const Text& key) { t.terminal.type(key, at += secondsBetweenKeys); };
    type(" ");
    type("p");
    for (std::size_t hand = 0; hand < hands; ++hand) {
        type("s");
        type(hand + 1 < hands ? "p" : "q");
    }
    type("q");
    try {
        runProgram(t.console, game.run, game.session, t.history);
    } catch (const ProgramExit& exit) {
        return exit.exitCode;
    }
    return -1;
}

TEST(DrillSession, EveryHandStartsInTheMostUrgentCell) {
    constexpr std::size_t hands = 40;
    HandConsole t;
    testing::GameRecords game;
    t.history.past = historyWithMistakes();
    // The drill's generator as the start-up seeded it, before its first hand.
    RandomState seeded;
    t.terminal.onShow = [&](const Screen& screen) {
        if (isMainMenu(screen) && !game.run.drillBasis) seeded = game.run.drillRandom;
    };
    ASSERT_EQ(playStandingDrill(t, game, hands), 0);
    const std::vector<Decision>& decisions = game.run.decisions;
    ASSERT_EQ(decisions.size(), hands);

    // The history as it stood at the first hand, and the run's decisions
    // as they came, choose the cells again from the same seed.
    const auto now = static_cast<double>(t.clock.unixAtNow);
    DrillBasis basis = drillBasisOf(firstChoicesOf(historyWithMistakes()), now);
    RandomState random = seeded;
    for (std::size_t hand = 0; hand < hands; ++hand) {
        const std::vector<Decision> before(decisions.begin(), decisions.begin() + static_cast<long>(hand));
        const DrillHand expected = nextDrillHand(basis, before, now, random);
        EXPECT_EQ(cellOf(decisions[hand]), expected.cell) << "hand " << hand + 1;
    }
    // The history's last choice in each of its ten cells was right, so they
    // wait their turn: the first hands meet the cells never met.
    std::set<ChartCell> met;
    const std::vector<PastRun> history = historyWithMistakes();
    for (const Decision& decision : history[0].decisions) met.insert(chartCellOf(decision));
    for (std::size_t hand = 0; hand < 10; ++hand)
        EXPECT_FALSE(met.contains(cellOf(decisions[hand]))) << "hand " << hand + 1;
    EXPECT_TRUE(decisionReport(game.run).ends_with(
        "This run was a drill: each hand began in a cell chosen for practice.\n"));
}

// With no history every cell is new; each stand where the chart hits is a
// miss of this run, and that cell comes back five hands later, and again
// after each further miss, in the same run.
TEST(DrillSession, AMissOfThisRunComesBackFiveHandsLater) {
    constexpr std::size_t hands = 60;
    HandConsole t;
    testing::GameRecords game;
    ASSERT_EQ(playStandingDrill(t, game, hands), 0);
    const std::vector<Decision>& decisions = game.run.decisions;
    ASSERT_EQ(decisions.size(), hands);
    int misses = 0;
    for (std::size_t hand = 0; hand + 5 < hands; ++hand) {
        if (knewIt(decisions[hand])) continue;
        ++misses;
        EXPECT_EQ(cellOf(decisions[hand + 5]), cellOf(decisions[hand])) << "hand " << hand + 1;
    }
    EXPECT_GT(misses, 5);
}

// A history that missed hard 16 against a 10 at its last showing: the
// drill's first hand is there.
TEST(DrillDeal, TheHistorysLastMissComesFirst) {
    PastRun past{1, false, {}};
    for (const ChartCell& cell : drillCells()) {
        const int hard = cell.soft ? cell.total - 10 : cell.total;
        const bool hit = cell.total < 17 && !cell.soft;
        past.decisions.push_back(testing::decisionOf(hard, cell.total, cell.dealerCard, hit, hit));
    }
    past.decisions.push_back(testing::decisionOf(16, 16, 10, true, false));
    DrillBasis basis = drillBasisOf(firstChoicesOf({past}), 1e9);
    RandomState random;
    seedRandom(random, 1234);
    EXPECT_EQ(nextDrillHand(basis, {}, 1e9, random).cell, (ChartCell{false, 16, 10}));
}

}  // namespace
}  // namespace twentyone
