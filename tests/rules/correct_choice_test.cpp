#include "rules/correct_choice.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "game_records.h"
#include "rules/card.h"
#include "screens/strategy_charts.h"
#include "trainer_test_support.h"

namespace twentyone {
namespace {

using testing::cellsText;
using testing::handOf;
using testing::ShowChart;
using testing::TestConsole;

// Basic strategy, one letter per face-up card in chart order: H hit, S stand.
struct StrategyRow {
    bool soft;
    int lowestTotal;
    int highestTotal;
    const char* decisions;
    int chartRow;  // the screen row of the chart that shows these totals
};
// clang-format off
constexpr StrategyRow strategy[] = {
    {false, 4, 11, "HHHHHHHHHH", 7},
    {false, 12, 12, "HHSSSHHHHH", 9},
    {false, 13, 13, "SSSSSHHHHH", 11},
    {false, 14, 14, "SSSSSHHHHH", 13},
    {false, 15, 15, "SSSSSHHHHH", 15},
    {false, 16, 16, "SSSSSHHHHH", 17},
    {false, 17, 21, "SSSSSSSSSS", 19},
    {true, 12, 17, "HHHHHHHHHH", 8},
    {true, 18, 18, "SSSSSSSHHS", 10},
    {true, 19, 21, "SSSSSSSSSS", 12},
};
// clang-format on

// The chart as it stands while it waits for its key.
Screen chartScreen(ShowChart show) {
    TestConsole t;
    EXPECT_THROW(testing::showChart(show, t.console, testing::GameRecords{}), testing::ScriptEnded);
    return t.console.screen();
}

Hand handWithTotal(bool soft, int total) {
    Hand hand;
    hand.softTotal = static_cast<float>(total);
    hand.hardTotal = static_cast<float>(soft ? total - 10 : total);
    hand.aceCount = soft ? 1 : 0;
    return hand;
}

TEST(CorrectChoice, EveryTotalAgainstEveryCardAgreesWithTheChartsCellForCell) {
    const Screen hardChart = chartScreen(showHardChart);
    const Screen softChart = chartScreen(showSoftChart);
    for (const StrategyRow& row : strategy) {
        for (int total = row.lowestTotal; total <= row.highestTotal; ++total) {
            for (std::size_t k = 0; k < faceUpCards.size(); ++k) {
                SCOPED_TRACE(::testing::Message()
                             << (row.soft ? "soft " : "hard ") << total << " against " << faceUpCards[k]);
                const bool stands = row.decisions[k] == 'S';
                EXPECT_EQ(findCorrectChoice(handWithTotal(row.soft, total), faceUpCards[k]),
                          stands ? Choice::stand : Choice::hit);
                const Screen& chart = row.soft ? softChart : hardChart;
                EXPECT_EQ(cellsText(chart, row.chartRow, 48 + 3 * static_cast<int>(k), 2),
                          stands ? "▓▓" : "  ");
            }
        }
    }
}

TEST(CorrectChoice, AnAceCountsElevenOnlyWhileTheSoftTotalIsAtMost21) {
    struct Case {
        Hand player;
        float dealerCard;
        Choice correctChoice;
    };
    const Case cases[] = {
        {handOf({1, 1}), 6, Choice::hit},         // soft 12
        {handOf({1, 6}), 6, Choice::hit},         // soft 17
        {handOf({1, 7}), 9, Choice::hit},         // soft 18
        {handOf({1, 7}), 1, Choice::stand},       //
        {handOf({1, 5, 5}), 10, Choice::stand},   // soft 21 with three cards
        {handOf({1, 1, 9}), 1, Choice::stand},    // hard 11, soft 21
        {handOf({1, 5, 10}), 6, Choice::stand},   // hard 16, soft 26: the hard rule
        {handOf({1, 5, 10}), 7, Choice::hit},     //
        {handOf({1, 5, 10}), 1, Choice::hit},     //
        {handOf({1, 1, 10}), 3, Choice::hit},     // hard 12, soft 22
        {handOf({1, 1, 10}), 4, Choice::stand},   //
        {handOf({5, 6}), 1, Choice::hit},         // hard 11 against an ace
        {handOf({10, 2}), 1, Choice::hit},        // hard 12 against an ace
        {handOf({10, 5, 6}), 10, Choice::stand},  // hard 21
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "hard " << c.player.hardTotal << " soft " << c.player.softTotal
                                          << " against " << c.dealerCard);
        EXPECT_EQ(findCorrectChoice(c.player, c.dealerCard), c.correctChoice);
    }
}

}  // namespace
}  // namespace twentyone
