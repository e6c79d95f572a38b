#include "session/progress_report.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "decisions.h"
#include "rules/card.h"
#include "rules/odds.h"

namespace twentyone {
namespace {

Decision decision(int hard, int soft, int dealerCard, bool correctWasHit, bool choseHit) {
    return testing::decisionOf(hard, soft, dealerCard, correctWasHit, choseHit);
}

void add(PastRun& run, const Decision& logged, int times) {
    for (int i = 0; i < times; ++i) run.decisions.push_back(logged);
}

// Thirteen runs: a red cell (7 of 10), a yellow one (4 of 5), two green
// ones (19 of 20 and 8 of 8), a run with no decision and one whose only
// decision lies off the charts, which both count nowhere; run 9 a drill.
std::vector<PastRun> knownRuns() {
    const Decision hard16Against10 = decision(16, 16, 10, true, true);
    const Decision hard12Against4 = decision(12, 12, 4, false, false);
    const Decision soft18Against9 = decision(8, 18, 9, true, true);
    const Decision hard20Against6 = decision(20, 20, 6, false, false);
    std::vector<PastRun> runs;
    for (int number = 1; number <= 13; ++number) runs.push_back({number, number == 9, {}});
    add(runs[0], hard16Against10, 7);
    add(runs[0], decision(16, 16, 10, true, false), 3);
    add(runs[2], hard12Against4, 2);
    add(runs[2], decision(12, 12, 4, false, true), 1);
    add(runs[2], hard12Against4, 2);
    add(runs[3], soft18Against9, 19);
    add(runs[3], decision(8, 18, 9, true, false), 1);
    for (int run = 4; run <= 11; ++run) add(runs[static_cast<std::size_t>(run)], hard20Against6, 1);
    add(runs[12], decision(30, 30, 10, false, false), 1);
    return runs;
}

std::string emptyRows(bool soft, int from, int to) {
    std::string rows;
    for (int total = from; total <= to; ++total)
        rows +=
            std::string(soft ? "soft " : "hard ") + (total < 10 ? " " : "") + std::to_string(total) + "\n";
    return rows;
}

constexpr const char* heading =
    "             2      3      4      5      6      7      8      9     10      A\n";

TEST(ProgressReport, AKnownHistoryInFull) {
    const std::string expected =
        std::string("Percent correct in each cell (columns: the dealer's face-up card)\n") + heading +
        emptyRows(false, 4, 11) + "hard 12                  80%\n" + emptyRows(false, 13, 15) +
        "hard 16                                                            70%\n" +
        emptyRows(false, 17, 19) + "hard 20                               100%\n" + emptyRows(false, 21, 21) +
        emptyRows(true, 12, 17) + "soft 18                                                     95%\n" +
        emptyRows(true, 19, 21) + "\n" + "Decisions in each cell\n" + heading + emptyRows(false, 4, 11) +
        "hard 12                    5\n" + emptyRows(false, 13, 15) +
        "hard 16                                                             10\n" +
        emptyRows(false, 17, 19) + "hard 20                                  8\n" + emptyRows(false, 21, 21) +
        emptyRows(true, 12, 17) + "soft 18                                                      20\n" +
        emptyRows(true, 19, 21) +
        "\n"
        "The last 10 runs and all of them (given away: expected value on the $1 bet)\n"
        "    run       decisions   correct  given away per 100 decisions\n"
        "      3               5     80.0%     $0.0495\n"
        "      4              20     95.0%       $0.41\n"
        "      5               1    100.0%       $0.00\n"
        "      6               1    100.0%       $0.00\n"
        "      7               1    100.0%       $0.00\n"
        "      8               1    100.0%       $0.00\n"
        "      9 drill         1    100.0%       $0.00\n"
        "     10               1    100.0%       $0.00\n"
        "     11               1    100.0%       $0.00\n"
        "     12               1    100.0%       $0.00\n"
        "    all              43     88.4%       $0.24\n"
        "\n"
        "The cells that have cost the most over all runs\n"
        "  cell                  mistakes  decisions  per mistake   in all\n"
        "  soft 18 against a 9          1         20      $0.0824  $0.0824\n"
        "  hard 16 against a 10         3         10      $0.0065  $0.0194\n"
        "  hard 12 against a 4          1          5      $0.0025  $0.0025\n";
    EXPECT_EQ(progressReport(knownRuns(), computeOdds(), false), expected);
}

// Colour changes nothing but the SGR around each percent: green from 95 %,
// yellow from 80 %, red below; the counts stay plain.
TEST(ProgressReport, ColoursMarkEachPercentByItsShareAndTakeNoColumns) {
    const OddsTable odds = computeOdds();
    const std::string coloured = progressReport(knownRuns(), odds, true);
    const std::string plain = progressReport(knownRuns(), odds, false);
    EXPECT_EQ(std::regex_replace(coloured, std::regex("\x1b\\[[0-9]*m"), ""), plain);
    for (const char* row :
         {"hard 12                  \x1b[33m80%\x1b[0m\n",
          "hard 16                                                            \x1b[31m70%\x1b[0m\n",
          "hard 20                               \x1b[32m100%\x1b[0m\n",
          "soft 18                                                     \x1b[32m95%\x1b[0m\n",
          "hard 16                                                             10\n"}) {
        EXPECT_NE(coloured.find(row), std::string::npos) << row;
    }
}

std::string costliestOf(const std::string& report) {
    return report.substr(report.find("The cells that have cost the most"));
}

// Each column of the costliest cells as wide as its widest entry: a
// thousand dollars and more in all, a thousand mistakes, still two blanks
// apart.
TEST(ProgressReport, TheCostliestCellsColumnsFitTheirWidestEntries) {
    PastRun run{1, false, {}};
    add(run, decision(20, 20, 10, false, true), 1000);
    add(run, decision(12, 12, 4, false, true), 1);
    EXPECT_EQ(costliestOf(progressReport({run}, computeOdds(), false)),
              "The cells that have cost the most over all runs\n"
              "  cell                  mistakes  decisions  per mistake     in all\n"
              "  hard 20 against a 10      1000       1000        $1.29  $1,289.68\n"
              "  hard 12 against a 4          1          1      $0.0025    $0.0025\n");
}

// Odds made so that the cells of the hard 15 row tie: the dearest first; of
// two as dear, the more frequent; then the charts' order, the ace last.
TEST(ProgressReport, CellsOfEqualCostGoByTheirMistakesThenByTheChartsOrder) {
    OddsTable odds = computeOdds();
    for (CellOdds& cell : odds.cells) {
        if (cell.soft || cell.total != 15) continue;
        cell.standValue = -0.5;
        cell.hitValue = cell.dealerCard == 2 ? 0 : cell.dealerCard == 9 ? -0.375 : -0.25;
    }
    PastRun run{1, false, {}};
    for (const int card : {acePoints, 10, 7, 2}) add(run, decision(15, 15, card, true, false), 1);
    add(run, decision(15, 15, 9, true, false), 2);  // twice 0.125 is as dear as 0.25
    EXPECT_EQ(costliestOf(progressReport({run}, odds, false)),
              "The cells that have cost the most over all runs\n"
              "  cell                    mistakes  decisions  per mistake  in all\n"
              "  hard 15 against a 2            1          1        $0.50   $0.50\n"
              "  hard 15 against a 9            2          2        $0.13   $0.25\n"
              "  hard 15 against a 7            1          1        $0.25   $0.25\n"
              "  hard 15 against a 10           1          1        $0.25   $0.25\n"
              "  hard 15 against an ace         1          1        $0.25   $0.25\n");
}

// Colour only for a terminal that shows it, to a person who has not asked
// for none.
TEST(ProgressReport, ColourOnlyOnATerminalThatShowsItWithoutNoColour) {
    const struct {
        bool toTerminal;
        const char* noColour;
        const char* terminalType;
        bool colour;
    } cases[] = {
        {true, nullptr, "xterm-256color", true},
        {true, "", "linux", true},
        {false, nullptr, "xterm-256color", false},
        {true, "1", "xterm-256color", false},
        {true, nullptr, "dumb", false},
        {true, nullptr, nullptr, false},
        {true, nullptr, "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(progressInColour(c.toTerminal, c.noColour, c.terminalType), c.colour)
            << c.toTerminal << " NO_COLOR=" << (c.noColour ? c.noColour : "(unset)")
            << " TERM=" << (c.terminalType ? c.terminalType : "(unset)");
    }
}

TEST(ProgressReport, WithoutADecisionOnTheChartsOneLineSaysSo) {
    std::vector<PastRun> runs = {{1, false, {}}, {2, false, {decision(3, 3, 10, true, true)}}};
    EXPECT_EQ(progressReport({}, computeOdds(), true), noHistoryLine);
    EXPECT_EQ(progressReport(runs, computeOdds(), true), noHistoryLine);
}

// A first choice turned round by the warning, and a right one made with the
// answer shown, are neither of them known: the cell reads 0 %.
TEST(ProgressReport, TheFirstChoiceJudgesAndTheAnswerShownIsNotKnown) {
    PastRun run{1, false, {}};
    run.decisions.push_back(
        {16, 16, 10, Choice::hit, Choice::stand, Choice::hit, ChoiceAids{false, false, true, true, 800}, 0});
    run.decisions.push_back(
        {16, 16, 10, Choice::hit, Choice::hit, Choice::hit, ChoiceAids{true, false, false, false, 800}, 0});
    const std::string report = progressReport({run}, computeOdds(), false);
    EXPECT_NE(report.find("\nhard 16" + std::string(61, ' ') + "0%\n"), std::string::npos) << report;
}

}  // namespace
}  // namespace twentyone
