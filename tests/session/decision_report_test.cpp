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

Decision decision(float hard, float soft, float dealerCard, Choice correct, Choice taken) {
    return {hard, soft, dealerCard, correct, taken};
}

double givenAway(bool soft, int total, int dealerCard, Choice correct) {
    const CellOdds cell = computeOdds().cell(soft, total, dealerCard);
    return cell.valueOf(correct) - cell.valueOf(correct == Choice::hit ? Choice::stand : Choice::hit);
}

std::string dollars(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s$%.4f", value < 0 ? "-" : "", std::abs(value));
    return buffer;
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
    const double total = 3 * givenAway(false, 16, 10, Choice::hit) +
                         2 * givenAway(true, 18, 1, Choice::stand) + givenAway(false, 12, 4, Choice::stand) +
                         givenAway(false, 13, 2, Choice::stand) + givenAway(false, 11, 8, Choice::hit) +
                         givenAway(false, 17, 7, Choice::stand);
    const std::string report = decisionReport(run);
    const std::string expected =
        "Your play: 9 hands, 11 decisions, 2 of them the correct choice (18.2%).\n"
        "Your most frequent mistakes (expected value given away on the $1 bet):\n"
        "  hard 16 against a 10: 3 times, " +
        dollars(3 * givenAway(false, 16, 10, Choice::hit)) + " (" +
        dollars(givenAway(false, 16, 10, Choice::hit)) +
        " each)\n"
        "  soft 18 against an ace: 2 times, " +
        dollars(2 * givenAway(true, 18, 1, Choice::stand)) + " (" +
        dollars(givenAway(true, 18, 1, Choice::stand)) +
        " each)\n"
        "  hard 11 against an 8: once, " +
        dollars(givenAway(false, 11, 8, Choice::hit)) +
        "\n"
        "  hard 17 against a 7: once, " +
        dollars(givenAway(false, 17, 7, Choice::stand)) +
        "\n"
        "  hard 13 against a 2: once, " +
        dollars(givenAway(false, 13, 2, Choice::stand)) +
        "\n"
        "Expected value given away in this run: " +
        dollars(total) + ".\n";
    EXPECT_EQ(report, expected);
    EXPECT_LE(std::count(report.begin(), report.end(), '\n'), 12);
    EXPECT_LT(givenAway(true, 18, 1, Choice::stand), 0)
        << "the one cell where the chart is not the best play";
}

// A drill is ordinary play but for the deal: the report is the same, and
// one last line says the run was a drill.
TEST(DecisionReport, ADrillSaysSoInItsLastLine) {
    const std::string drillLine = "This run was a drill: each hand began in a cell chosen for practice.\n";
    RunRecord run;
    run.handsPlayed = 1;
    run.decisions = {decision(16, 16, 10, Choice::hit, Choice::stand)};
    const std::string ordinary = decisionReport(run);
    run.drill = true;
    EXPECT_EQ(decisionReport(run), ordinary + drillLine);
    run.decisions.clear();
    EXPECT_EQ(decisionReport(run), "No decisions of yours were recorded (1 hand played).\n" + drillLine);
}

}  // namespace
}  // namespace twentyone
