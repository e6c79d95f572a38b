#include "session/decision_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "rules/odds.h"

namespace twentyone {
namespace {

// A decision whose first choice was the one taken, with nothing in sight.
Decision decision(int hard, int soft, int dealerCard, Choice correct, Choice taken) {
    return {hard, soft, dealerCard, correct, taken, taken, ChoiceAids{}, 0};
}

double givenAway(bool soft, int total, int dealerCard, Choice correct) {
    const CellOdds cell = computeOdds().cell(soft, total, dealerCard);
    return cell.valueOf(correct) - cell.valueOf(correct == Choice::hit ? Choice::stand : Choice::hit);
}

TEST(DecisionReport, WithoutDecisionsOneLineSaysSo) {
    RunRecord run;
    run.handsPlayed = 1;
    EXPECT_EQ(decisionReport(run), "No decisions of yours were recorded (1 hand played).\n");
}

// The automatic mode's hands are the program's own: the line counts them and
// says why there is nothing more.
TEST(DecisionReport, AfterTheAutomaticModeOneLineCountsTheProgramsOwnHands) {
    RunRecord run;
    run.mode = Mode::automatic;
    for (const auto& [hands, line] : {std::pair{1.0F, "The program played 1 hand by itself"},
                                      std::pair{12.0F, "The program played 12 hands by itself"}}) {
        run.handsPlayed = hands;
        EXPECT_EQ(decisionReport(run), std::string(line) + " and keeps no decisions of its own.\n");
    }
}

// Six cells of mistakes: the five most frequent are named, the dearer first
// of two as frequent, and all six count in the total. A soft hand is one whose
// ace still counts 11; an ace and a 5 and a 10 is a hard 16.
TEST(DecisionReport, CountsThePercentAndTheFiveMostFrequentMistakes) {
    RunRecord run;
    run.handsPlayed = 9;
    const Decision hard16Against10 = decision(16, 26, 10, Choice::hit, Choice::stand);
    const Decision soft18AgainstAce = decision(8, 18, 1, Choice::stand, Choice::hit);
    const Decision hard12Against4 = decision(12, 12, 4, Choice::stand, Choice::hit);
    run.decisions = {hard16Against10,
                     hard16Against10,
                     hard16Against10,
                     soft18AgainstAce,
                     soft18AgainstAce,
                     hard12Against4,
                     decision(13, 13, 2, Choice::stand, Choice::hit),
                     decision(11, 11, 8, Choice::hit, Choice::stand),
                     decision(17, 27, 7, Choice::stand, Choice::hit),
                     decision(20, 20, 10, Choice::stand, Choice::stand),
                     decision(14, 14, 10, Choice::hit, Choice::hit)};
    const std::string report = decisionReport(run);
    // To the cent, and below ten cents to a hundredth of a cent.
    const std::string expected =
        "Your play: 9 hands, 11 decisions, 2 right at the first choice (18.2%).\n"
        "Your most frequent mistakes (expected value given away on the $1 bet):\n"
        "  hard 16 against a 10: 3 times, $0.0194 ($0.0065 each); a close call\n"
        "  soft 18 against an ace: 2 times, -$0.0786 (-$0.0393 each); hit is better\n"
        "  hard 11 against an 8: once, $0.74\n"
        "  hard 17 against a 7: once, $0.38\n"
        "  hard 13 against a 2: once, $0.0150; a close call\n"
        "Expected value given away in this run: $1.08.\n";
    EXPECT_EQ(report, expected);
    EXPECT_LE(std::count(report.begin(), report.end(), '\n'), 12);
    EXPECT_LT(givenAway(true, 18, 1, Choice::stand), 0)
        << "the one cell where the chart is not the best play";
}

// Money as a player reads it: eight hits on a hard 20 against a 10.
TEST(DecisionReport, DearMistakesAreWrittenInCents) {
    RunRecord run;
    run.handsPlayed = 8;
    run.decisions.assign(8, decision(20, 20, 10, Choice::stand, Choice::hit));
    EXPECT_EQ(decisionReport(run),
              "Your play: 8 hands, 8 decisions, 0 right at the first choice (0.0%).\n"
              "Your most frequent mistakes (expected value given away on the $1 bet):\n"
              "  hard 20 against a 10: 8 times, $10.32 ($1.29 each)\n"
              "Expected value given away in this run: $10.32.\n");
}

// A drill is ordinary play but for the deal: the report is the same, and
// one last line says the run was a drill, once a hand was dealt in it (a
// hand cut short by an Esc is not counted, yet it began in its cell).
// Right first choices made with the answer shown count as not known, and a
// line says how many there were.
TEST(DecisionReport, ChoicesWithTheAnswerShownAreNotKnown) {
    RunRecord run;
    run.handsPlayed = 3;
    const ChoiceAids helpOn{true, false, false, false, 300};
    run.decisions = {decision(16, 16, 10, Choice::hit, Choice::hit),
                     {12, 12, 4, Choice::stand, Choice::stand, Choice::stand, helpOn, 0},
                     {20, 20, 6, Choice::stand, Choice::stand, Choice::stand, helpOn, 0}};
    EXPECT_EQ(decisionReport(run),
              "Your play: 3 hands, 3 decisions, 1 right at the first choice (33.3%).\n"
              "2 were made with the answer shown (Help or F3) and count as not known.\n"
              "Expected value given away in this run: $0.00.\n");
}

TEST(DecisionReport, ADrillSaysSoInItsLastLineOnceAHandWasDealt) {
    const std::string drillLine = "This run was a drill: each hand began in a cell chosen for practice.\n";
    RunRecord run;
    run.handsPlayed = 1;
    run.decisions = {decision(16, 16, 10, Choice::hit, Choice::stand)};
    const std::string ordinary = decisionReport(run);
    run.drill = true;
    EXPECT_EQ(decisionReport(run), ordinary + drillLine);
    run.handsPlayed = 0;
    EXPECT_TRUE(decisionReport(run).ends_with(drillLine));
    run.decisions.clear();
    EXPECT_EQ(decisionReport(run), "No decisions of yours were recorded (0 hands played).\n");
    run.handsPlayed = 1;
    EXPECT_EQ(decisionReport(run), "No decisions of yours were recorded (1 hand played).\n" + drillLine);
}

}  // namespace
}  // namespace twentyone
