#include "session/history_line.h"

#include <gtest/gtest.h>

#include "decisions.h"

namespace twentyone {
namespace {

using testing::decisionOf;

void add(PastRun& run, const Decision& decision, int times) {
    for (int i = 0; i < times; ++i) run.decisions.push_back(decision);
}

const Decision wrong = decisionOf(16, 16, 10, true, false);
const Decision right = decisionOf(16, 16, 10, true, true);

// This run (number 3) against the level of the last 100 decisions before
// it; a run that began later (4) is not "before".
TEST(HistoryLine, ThisRunAgainstTheLevelBeforeIt) {
    PastRun older{1, false, {}};
    add(older, wrong, 50);
    PastRun recent{2, false, {}};
    add(recent, wrong, 20);
    add(recent, right, 80);
    PastRun now{3, true, {}};
    add(now, right, 15);
    add(now, wrong, 3);
    PastRun later{4, false, {}};
    add(later, wrong, 40);
    EXPECT_EQ(historyLine({older, recent, now, later}, 3),
              "Your level before this run: 80.0% right at the first choice (last 100 of 150).\n"
              "This run: 83.3%, 3.3 points above that.\n");
    EXPECT_EQ(historyLine({recent, {3, false, {wrong}}}, 3),
              "Your level before this run: 80.0% right at the first choice (all 100 decisions).\n"
              "This run: 0.0%, 80.0 points below that.\n");
    EXPECT_EQ(historyLine({{1, false, {right}}, {3, false, {right}}}, 3),
              "Your level before this run: 100.0% right at the first choice (1 decision).\n"
              "This run: 100.0%, the same.\n");
}

TEST(HistoryLine, AFirstRunARunWithoutDecisionsAndNone) {
    PastRun first{1, false, {}};
    add(first, right, 3);
    add(first, wrong, 1);
    EXPECT_EQ(historyLine({first}, 1),
              "Your history begins with this run: 75.0% right at the first choice.\n");
    EXPECT_EQ(historyLine({first}, 0),
              "Your level before this run: 75.0% right at the first choice (all 4 decisions).\n"
              "This run kept no decisions.\n");
    EXPECT_EQ(historyLine({{1, false, {}}}, 0), "");
}

// A right first choice made with the answer shown counts as not known.
TEST(HistoryLine, TheAnswerShownIsNotKnown) {
    Decision helped = right;
    helped.aids->answerShown = true;
    EXPECT_EQ(historyLine({{1, false, {right, helped}}}, 1),
              "Your history begins with this run: 50.0% right at the first choice.\n");
}

}  // namespace
}  // namespace twentyone
