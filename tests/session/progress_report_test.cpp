#include "session/progress_report.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "decisions.h"
#include "rules/card.h"
#include "rules/correct_choice.h"
#include "rules/deal_shares.h"
#include "rules/drill_cell.h"
#include "rules/hand_totals.h"
#include "rules/odds.h"

namespace twentyone {
namespace {

Decision decision(int hard, int soft, int dealerCard, bool correctWasHit, bool choseHit) {
    return testing::decisionOf(hard, soft, dealerCard, correctWasHit, choseHit);
}

Hand handOf(const ChartCell& cell) {
    Hand hand;
    hand.aceCount = cell.soft ? 1 : 0;
    hand.hardTotal = static_cast<float>(cell.soft ? cell.total - softBonus : cell.total);
    hand.softTotal = softTotalOf(hand.hardTotal, hand.aceCount);
    hand.cardCount = 2;
    return hand;
}

FirstChoice choiceIn(const ChartCell& cell, bool knewIt, std::int64_t run = 1, std::int64_t at = 0) {
    const Choice correct = findCorrectChoice(handOf(cell), static_cast<float>(cell.dealerCard));
    const Choice other = correct == Choice::hit ? Choice::stand : Choice::hit;
    return {cell, knewIt, at, -1, false, run, knewIt ? correct : other, correct};
}

void add(std::vector<FirstChoice>& history, const ChartCell& cell, const std::vector<bool>& knew,
         std::int64_t run = 1) {
    for (const bool knewIt : knew) history.push_back(choiceIn(cell, knewIt, run));
}

const ChartCell hard16Against10{false, 16, 10};
const ChartCell hard12Against4{false, 12, 4};
const ChartCell soft18AgainstAce{true, 18, 1};
constexpr double now = 2e9;

// The line of the chart that starts with the label, "" when none does.
std::string rowOf(const std::string& chart, const std::string& label) {
    const auto at = chart.find("\n" + label);
    if (at == std::string::npos) return "";
    return chart.substr(at + 1, chart.find('\n', at + 1) - at - 1);
}

std::string section(const std::string& report, const std::string& title) {
    const auto at = report.find(title);
    if (at == std::string::npos) return "";
    const auto end = report.find("\n\n", at);
    return report.substr(at, end == std::string::npos ? std::string::npos : end - at + 1);
}

// A cell mended long ago looks mended: its percent counts its last 20 first
// choices only, while the decisions behind it count all; a cell of four is
// "right of all", too few to judge; the states follow the last choices.
TEST(ProgressReport, EachPercentCountsTheRecentFirstChoicesAndSaysHowMany) {
    std::vector<FirstChoice> history;
    add(history, hard16Against10, std::vector<bool>(10, false));
    add(history, hard16Against10, std::vector<bool>(20, true));
    add(history, hard12Against4, {true, false, true, true});
    add(history, soft18AgainstAce, {true, true, true, true, false, true, true, true, true, true});
    const std::string report = progressReport(history, computeOdds(), now, false);
    const std::string percents = section(report, "Percent correct");
    EXPECT_EQ(rowOf(percents, "hard 16"),
              "hard 16                                                           100%");
    EXPECT_EQ(rowOf(percents, "hard 12"), "hard 12                  3/4");
    EXPECT_EQ(rowOf(percents, "soft 18"),
              "soft 18                                                                   90%");
    EXPECT_EQ(rowOf(section(report, "Decisions in each cell"), "hard 16"),
              "hard 16                                                             30");
    const std::string states = section(report, "The state of each cell");
    EXPECT_EQ(rowOf(states, "hard 16"),
              "hard 16    new    new    new    new    new    new    new    new  known    new");
    EXPECT_EQ(rowOf(states, "hard 12").substr(0, 28), "hard 12    new    new  learn");
    for (std::size_t at = 0, end = 0; (end = report.find('\n', at)) != std::string::npos; at = end + 1)
        EXPECT_LE(end - at, 80U) << report.substr(at, end - at);
}

// The cells to practise with their last five first choices; the next cells
// named with the right play and its rule; the close calls met, by how much,
// and where the other choice is the better play.
TEST(ProgressReport, WhatToPractiseNextAndTheCloseCalls) {
    std::vector<FirstChoice> history;
    for (const ChartCell& cell : drillCells()) history.push_back(choiceIn(cell, true));
    add(history, hard16Against10, {false, true, false, true, false});
    add(history, soft18AgainstAce, {true});
    const std::string report = progressReport(history, computeOdds(), now, false);
    EXPECT_NE(report.find("  hard 16 v 10  learn     -+-+-              6  missed 3 of the last 5\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("\nNext: hard 16 v 10: hit (hard 13-16: stand against 2-6, hit against 7-A)\n"),
              std::string::npos)
        << report;
    const std::string closeCalls = section(report, "Close calls");
    EXPECT_NE(closeCalls.find("  hard 16 v 10: hit; a close call: standing gives away only $0.0065\n"),
              std::string::npos)
        << closeCalls;
    EXPECT_NE(
        closeCalls.find("  soft 18 v A: stand; a close call: hitting is in fact better here, by $0.0393\n"),
        std::string::npos)
        << closeCalls;
    EXPECT_EQ(closeCalls.find("hard 20 v 6"), std::string::npos);
}

// The runs' percents and what they gave away count the first choices; a
// drill run is marked, and said to deal the hard cells.
TEST(ProgressReport, TheRunsByTheirFirstChoices) {
    std::vector<FirstChoice> history;
    add(history, hard12Against4, {true, true, true, false}, 3);
    add(history, hard16Against10, {false}, 4);
    history.back().drill = true;
    const std::string runs = section(progressReport(history, computeOdds(), now, false), "\nThe last");
    EXPECT_EQ(runs,
              "\nThe last 2 runs and all of them (given away: expected value on the $1 bet)\n"
              "    run       decisions   correct  given away per 100 decisions\n"
              "      3               4     75.0%     $0.0618\n"
              "      4 drill         1      0.0%       $0.65\n"
              "    all               5     60.0%       $0.18\n"
              "  A drill deals the cells you find hard, so its percent runs lower.\n");
}

// The expected loss per 100 decisions does not depend on what was dealt:
// each cell weighs as often as ordinary play asks there. A learner who
// stands on every hard 16 against 7-A gives that cell's share × its cost.
TEST(ProgressReport, TheExpectedLossWeighsEachCellByOrdinaryPlay) {
    const std::map<ChartCell, double> shares = ordinaryPlayShares();
    double sum = 0;
    double hard12To16 = 0;
    double hard16AgainstHigh = 0;
    for (const auto& [cell, share] : shares) {
        sum += share;
        if (!cell.soft && cell.total >= 12 && cell.total <= 16) hard12To16 += share;
        if (!cell.soft && cell.total == 16 && (cell.dealerCard >= 7 || cell.dealerCard == 1))
            hard16AgainstHigh += share;
    }
    EXPECT_NEAR(sum, 1, 1e-9);
    EXPECT_NEAR(hard12To16, 0.40, 0.02);
    EXPECT_NEAR(hard16AgainstHigh, 0.054, 0.003);

    const OddsTable odds = computeOdds();
    WrongChances standsOn16;
    for (const auto& [cell, share] : shares) standsOn16.cells[cell] = 0;
    double expected = 0;
    for (const int card : {7, 8, 9, 10, acePoints}) {
        standsOn16.cells[{false, 16, card}] = 1;
        const CellOdds& cell = odds.cell(false, 16, card);
        expected += shares.at({false, 16, card}) * (cell.hitValue - cell.standValue);
    }
    EXPECT_NEAR(expectedLossPerDecision(standsOn16, shares, odds), expected, 1e-12);
    EXPECT_EQ(expectedLossPerDecision(WrongChances{{}, 0}, shares, odds), 0);
}

// Day by day: the figure at the end of each day with decisions, the latest
// last, and now.
TEST(ProgressReport, TheExpectedLossDayByDay) {
    std::vector<FirstChoice> history;
    const std::int64_t day = 86400;
    const std::int64_t first = 20440 * day;  // 2025-12-18
    for (int i = 0; i < 5; ++i) history.push_back(choiceIn(hard16Against10, false, 1, first + i));
    for (int i = 0; i < 5; ++i) history.push_back(choiceIn(hard16Against10, true, 2, first + 2 * day + i));
    const std::string loss = section(progressReport(history, computeOdds(), now, false), "Expected loss");
    EXPECT_NE(loss.find("\n  2025-12-18  $"), std::string::npos) << loss;
    EXPECT_NE(loss.find("\n  2025-12-20  $"), std::string::npos) << loss;
    EXPECT_EQ(loss.find("2025-12-19"), std::string::npos) << loss;
    const auto dollarsAt = [&](const std::string& label) {
        return std::stod(loss.substr(loss.find(label) + label.size()));
    };
    EXPECT_LT(dollarsAt("2025-12-20  $"), dollarsAt("2025-12-18  $"));
    EXPECT_EQ(dollarsAt("now         $"), dollarsAt("2025-12-20  $"));
}

TEST(ProgressReport, EveryDecisionAsCsv) {
    std::vector<FirstChoice> history = {choiceIn(hard16Against10, false, 7, 1766000000),
                                        choiceIn(soft18AgainstAce, true, 8)};
    EXPECT_EQ(decisionsCsv(history),
              "run,time,cell,first,correct,knew\n"
              "7,2025-12-17T19:33:20Z,hard 16 v 10,stand,hit,0\n"
              "8,,soft 18 v A,stand,stand,1\n");
    EXPECT_EQ(decisionsCsv({}), "run,time,cell,first,correct,knew\n");
}

// Colour changes nothing but the SGR around each percent and state: green
// from 95 %, as the program makes its own.
TEST(ProgressReport, ColoursMarkEachPercentByItsShareAndTakeNoColumns) {
    std::vector<FirstChoice> history;
    add(history, hard16Against10, {true, true, true, false, false, false, true});
    add(history, hard12Against4, std::vector<bool>(20, true));
    add(history, soft18AgainstAce, {true, true, true, true, false});
    const OddsTable odds = computeOdds();
    const std::string coloured = progressReport(history, odds, now, true);
    EXPECT_EQ(std::regex_replace(coloured, std::regex("\x1b\\[[0-9]*m"), ""),
              progressReport(history, odds, now, false));
    for (const char* row :
         {"hard 12                 \x1b[32m100%\x1b[0m\n",
          "hard 16                                                            \x1b[31m57%\x1b[0m\n",
          "soft 18                                                                   \x1b[33m80%\x1b[0m\n"}) {
        EXPECT_NE(coloured.find(row), std::string::npos) << row;
    }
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
    const std::vector<PastRun> runs = {{1, false, {}}, {2, false, {decision(3, 3, 10, true, true)}}};
    EXPECT_EQ(progressReport({}, computeOdds(), now, true), noHistoryLine);
    EXPECT_EQ(progressReport(firstChoicesOf(runs), computeOdds(), now, true), noHistoryLine);
}

}  // namespace
}  // namespace twentyone
